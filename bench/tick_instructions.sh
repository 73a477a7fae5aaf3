#!/usr/bin/env bash
# Counts instructions with callgrind in a virtual X display with a window
# manager: per tick of a run with both curves on, the tick and the repaint and
# flush it causes (bench/tick_replay.cpp, the same ticks for every build), and
# those of the program's start until its window is shown and idle. Exact
# counts, unlike the CPU seconds of bench/window.sh on a shared machine.
#   bash bench/tick_instructions.sh [BUILD_DIR]     TICKS=300
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${1:-$ROOT/build}
TICKS=${TICKS:-300}

source "$ROOT/scripts/lib/packages.sh"
ensure_packages valgrind xvfb openbox xdotool x11-utils

cmake -S "$ROOT" -B "$BUILD_DIR" >/dev/null # finds the callgrind header, now it is there
cmake --build "$BUILD_DIR" -j "$(nproc)" --target TELVARO tick_replay >/dev/null
BIN=$BUILD_DIR/bin

source "$ROOT/bench/desktop_session.sh"
start_desktop

total() { callgrind_annotate "$1" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'; }

valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$work/ticks.out" \
  "$BIN/tick_replay" "$TICKS" >"$work/ticks.log" 2>&1 || { cat "$work/ticks.log" >&2; exit 1; }
ticks=$(total "$work/ticks.out")

# Start: everything until the window is shown and has settled.
valgrind --tool=callgrind --callgrind-out-file="$work/start.%p" "$BIN/TELVARO" >"$work/start.log" 2>&1 &
vg=$!
CLEANUP_PIDS+=("$vg")
wait_for_window 120 TELVARO >/dev/null || { echo "TELVARO showed no window" >&2; cat "$work/start.log" >&2; exit 1; }
sleep 3
callgrind_control -d started "$vg" >/dev/null 2>&1
kill "$vg"
wait "$vg" 2>/dev/null || true
start=$(total "$(ls "$work"/start.*.1)")

awk -v t="$ticks" -v n="$TICKS" -v s="$start" 'BEGIN {
  printf "instructions per tick with its repaint: %.3f M (%d ticks)\n", t / n / 1e6, n
  printf "instructions until the window is shown: %.1f M\n", s / 1e6
}'
