#!/usr/bin/env bash
# Takes the README picture: the main window during a run with both graphs on.
# Builds nothing; give it a build folder that holds bin/TELVARO (default: build/).
#   bash scripts/screenshot.sh [BUILD_DIR]
# Runs the program in a virtual X display and clicks its controls from outside.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${1:-$ROOT/build}
PROGRAM=$BUILD_DIR/bin/TELVARO
OUT=$ROOT/docs/screenshot.png
RUN_SECONDS=${RUN_SECONDS:-3}

if [ ! -x "$PROGRAM" ]; then
  echo "No program at $PROGRAM; build it first (bash scripts/run.sh or cmake --build)." >&2
  exit 1
fi

source "$ROOT/scripts/packages.sh"
source "$ROOT/scripts/xvfb.sh"
ensure_packages xvfb xdotool imagemagick

scratch_session

start_xvfb "$work"

# A Russian locale, as in a classroom: decimal commas in the readouts.
LANG=ru_RU.UTF-8 LC_ALL= LC_NUMERIC= "$PROGRAM" >"$work/program.log" 2>&1 &
app_pid=$!

window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --classname 'TELVARO' 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "The main window did not appear:" >&2; cat "$work/program.log" >&2; exit 1; }
sleep 0.5

# The window's controls stand at fixed twip places (15 twips a pixel) in the
# client area, which starts below the menu bar; the client area is 5928 twips high.
eval "$(xdotool getwindowgeometry --shell "$window")"
menu_bar=$((HEIGHT - (5928 + 7) / 15))
click_twips() { # centre of a control: left, top, width, height in twips
  local x=$((($1 + $3 / 2 + 7) / 15)) y=$((($2 + $4 / 2 + 7) / 15 + menu_bar))
  xdotool mousemove --window "$window" "$x" "$y" click 1
  sleep 0.3
}
click_twips $((5640 + 240)) $((4200 + 240)) 492 372 # gr1, the φ(t) box
click_twips $((5640 + 240)) $((4200 + 840)) 732 252 # gr2, the v(t) box
click_twips 5640 3000 1332 492                      # Start
xdotool mousemove --window "$window" 0 "$HEIGHT"    # keep the pointer off the picture
sleep "$RUN_SECONDS"

mkdir -p "$(dirname "$OUT")"
import -window "$window" "$OUT"
echo "Saved $OUT"
