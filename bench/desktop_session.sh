# Sourced by the benchmarks that measure the program in a real window: a
# scratch folder in $work, a virtual X display with openbox, and at exit every
# process in CLEANUP_PIDS stopped and the folder removed (scripts/lib/xvfb.sh).

source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/xvfb.sh"
scratch_session

# Xvfb on a free display with openbox on it; DISPLAY exported, the server's id in XVFB_PID.
start_desktop() {
  start_xvfb "$work" || exit 1
  start_openbox "$work" || exit 1
  # A desktop session's accessibility bus would make each run depend on this
  # machine's setup: none for any of the programs measured.
  export DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
}
