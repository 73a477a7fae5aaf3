#!/usr/bin/env bash
# Takes the README picture: the main window during a run with both graphs on.
# Give it a build folder that holds bin/TELVARO (default: build/); of it, only
# the main window's layout table is built where it is missing.
#   bash scripts/screenshot.sh [BUILD_DIR]
# Runs the program in a virtual X display and clicks its controls from outside.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${1:-$ROOT/build}
PROGRAM=$BUILD_DIR/bin/TELVARO
OUT=$ROOT/docs/screenshot.png
RUN_SECONDS=${RUN_SECONDS:-3}

source "$ROOT/scripts/lib/common.sh"
[ -x "$PROGRAM" ] || die "No program at $PROGRAM; build it first (bash scripts/run.sh or cmake --build)."

source "$ROOT/scripts/lib/packages.sh"
source "$ROOT/scripts/lib/xvfb.sh"
ensure_packages xvfb xdotool imagemagick
# Where the controls are clicked.
LAYOUT_TABLE=$BUILD_DIR/main_window_layout.tsv

scratch_session
start_xvfb "$work"

# A Russian locale, as in a classroom: decimal commas in the readouts.
LANG=ru_RU.UTF-8 LC_ALL= LC_NUMERIC= "$PROGRAM" >"$work/program.log" 2>&1 &
CLEANUP_PIDS+=("$!")

window=$(wait_for_window 10 'TELVARO') \
  || { cat "$work/program.log" >&2; die "The main window did not appear."; }
sleep 0.5

click() { click_control "$window" "$1"; sleep 0.3; }
click gr1   # the φ(t) box
click gr2   # the v(t) box
click Start
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" 0 "$HEIGHT"    # keep the pointer off the picture
sleep "$RUN_SECONDS"

mkdir -p "$(dirname "$OUT")"
import -window "$window" "$OUT"
echo "Saved $OUT"
