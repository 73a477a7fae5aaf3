#!/usr/bin/env bash
# Runs a test program on a virtual X display of its own, so that the test can
# read what the X server holds for its windows: with_xvfb.sh PROGRAM [ARGS...]
set -euo pipefail

for tool in Xvfb xprop; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (packages xvfb, x11-utils)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to file descriptor 3 once it is ready.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 300); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }

# The display is ours alone, with no desktop session: no session bus either.
# Left unset, libdbus would look for one through the X display and, failing,
# leak what it allocated, which the sanitizer build reports.
DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled: "$@"
