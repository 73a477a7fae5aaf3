#!/usr/bin/env bash
# The accessibility tree of the program's main window, as a screen reader reads
# it over AT-SPI: the program started in a virtual X display inside a D-Bus
# session of its own with the AT-SPI bus running, the tree printed by
# scripts/atspi_tree.py (role and name of every node).
#   bash scripts/atspi_tree.sh PROGRAM OUT
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
PROGRAM=$1 OUT=$2
source "$ROOT/scripts/lib/packages.sh"
source "$ROOT/scripts/lib/xvfb.sh"
# dbus-run-session and the bus daemon the AT-SPI bus launcher starts are
# dbus-daemon's; dbus-send is dbus-bin's.
ensure_packages xvfb dbus-daemon dbus-bin at-spi2-core python3-pyatspi

scratch_session
start_xvfb "$work"
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Qt's bridge speaks only once the desktop asks for it (as a screen reader
# does) or when told to; the bus is started before the program. Debian's own
# Python, which has the AT-SPI bindings, reads the tree.
dbus-run-session -- bash -c '
  set -euo pipefail
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
  LC_ALL=C.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" >"$3/program.log" 2>&1 &
  program=$!
  status=0
  /usr/bin/python3 "$2" TELVARO 30 >"$4" || status=$?
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  [ "$status" -eq 0 ] || cat "$3/program.log" >&2
  exit "$status"
' atspi "$PROGRAM" "$ROOT/scripts/atspi_tree.py" "$work" "$OUT"
