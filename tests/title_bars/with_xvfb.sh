#!/usr/bin/env bash
# Runs a test program on a virtual X display of its own, so that the test can
# read what the X server holds for its windows: with_xvfb.sh PROGRAM [ARGS...]
set -euo pipefail

for tool in Xvfb xprop; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (packages xvfb, x11-utils)" >&2; exit 1; }
done

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"
scratch_session
start_xvfb "$work"

# The display is ours alone, with no desktop session: no session bus either.
# Left unset, libdbus would look for one through the X display and, failing,
# leak what it allocated, which the sanitizer build reports.
QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled: "$@"
