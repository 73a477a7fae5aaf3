#!/usr/bin/env bash
# Writes tests/web/native_accessibility.tsv: the accessibility tree of the
# Linux program's main window as a screen reader sees it on the desktop
# (AT-SPI, read with pyatspi), the table the browser's mirror is compared
# with (tests/web/accessibility.mjs). Run it again when a control of the main
# window changes.
#   bash tests/web/native_accessibility.sh [BUILD_DIR]     (default build/)
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
if [ "${1:-}" = --on-bus ]; then
  # Inside a D-Bus session of its own: the accessibility bus, X, the program.
  BIN=$2
  source "$ROOT/scripts/lib/xvfb.sh"
  scratch_session
  start_xvfb "$work"
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
  CLEANUP_PIDS+=("$!")
  sleep 0.5
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=C.UTF-8 "$BIN/TELVARO" >"$work/telvaro.log" 2>&1 &
  app_pid=$!
  CLEANUP_PIDS+=("$app_pid")
  /usr/bin/python3 "$ROOT/tests/web/native_accessibility.py" >"$ROOT/tests/web/native_accessibility.tsv"
  exit 0
fi
BUILD_DIR=${1:-$ROOT/build}
source "$ROOT/scripts/lib/packages.sh"
ensure_packages xvfb at-spi2-core python3-pyatspi dbus cmake ninja-build qt6-base-dev
cmake -S "$ROOT" -B "$BUILD_DIR" >/dev/null
cmake --build "$BUILD_DIR" -j 4 --target TELVARO >/dev/null
dbus-run-session -- bash "${BASH_SOURCE[0]}" --on-bus "$BUILD_DIR/bin" 2>/dev/null
echo "wrote tests/web/native_accessibility.tsv: $(wc -l <"$ROOT/tests/web/native_accessibility.tsv") objects"
