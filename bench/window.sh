#!/usr/bin/env bash
# Measures Telvaro beside a minimal reference window (bench/minimal_window.cpp)
# in a virtual X display with a window manager, side by side in each round:
# time to the first painted frame, resident memory after start, CPU and
# wake-ups while idle, and during a run with both curves on the program's CPU,
# the X server's CPU and the frames the window sends; then while paused.
# Prints the medians over the rounds and the ratios to the 16 ms minimal window
# (the "paced floor"). Figures only: nothing here passes or fails on a number.
#   bash bench/window.sh [BUILD_DIR]
#   ROUNDS=5 PHASE_SECONDS=5 (at most 10: a run stops at 17 s)
#   BASELINE=path/to/TELVARO adds another build of the program as a column, side by side.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${1:-$ROOT/build}
ROUNDS=${ROUNDS:-5}
PHASE=${PHASE_SECONDS:-5}
SETTLE=0.5 # after a click, before a phase is measured

source "$ROOT/scripts/lib/packages.sh"
ensure_packages xvfb openbox xdotool x11-utils libx11-dev libxdamage-dev

# The watcher is built only where the DAMAGE headers are, so configure again now they are.
cmake -S "$ROOT" -B "$BUILD_DIR" >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" --target TELVARO bench_minimal_window damage_watch main_window_layout_table >/dev/null
BIN=$BUILD_DIR/bin
LAYOUT_TABLE=$BUILD_DIR/main_window_layout.tsv

source "$ROOT/bench/desktop_session.sh"
start_desktop

cpu_seconds() { # user + system time of a process and all its threads
  awk -v hz="$(getconf CLK_TCK)" '{ sub(/.*\) /, ""); print ($12 + $13) / hz }' "/proc/$1/stat"
}
wakeups() { # voluntary context switches of all its threads
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s }'
}
rss_mb() {
  awk '/^VmRSS/ { printf "%.1f\n", $2 / 1024 }' "/proc/$1/status"
}
record() { # SUBJECT FIGURE VALUE
  echo "$1 $2 $3" >>"$work/figures"
}
minus() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f\n", a - b }'; }
count_minus() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%d\n", a - b }'; }

click() { # WINDOW NAME: the centre of a control of Telvaro's main window
  click_control "$@"
  sleep 0.2
}
click_centre() { # WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove --window "$1" $((WIDTH / 2)) $((HEIGHT / 2)) click 1
}
telvaro_start() {
  click "$1" gr1 # the φ(t) box
  click "$1" gr2 # the v(t) box
  click "$1" Start
}
telvaro_pause() { click "$1" Pause; }

measure() { # SUBJECT CLASS START PAUSE PROGRAM [ARGS...]
  local subject=$1 class=$2 start=$3 pause=$4
  shift 4
  : >"$work/first"
  "$BIN/damage_watch" first-frame "$class" 60 >"$work/first" &
  local watch_pid=$!
  CLEANUP_PIDS+=("$watch_pid")
  wait_for 10 grep -q ready "$work/first" || { echo "the frame watcher did not start" >&2; exit 1; }
  local launched
  launched=$(date +%s.%N)
  "$@" >"$work/$subject.log" 2>&1 &
  local pid=$!
  CLEANUP_PIDS+=("$pid")
  if ! wait "$watch_pid"; then
    echo "$subject showed no frame:" >&2
    cat "$work/$subject.log" >&2
    exit 1
  fi
  local shown window
  read -r shown window < <(tail -n1 "$work/first")
  record "$subject" first_frame "$(minus "$shown" "$launched")"
  sleep 1
  record "$subject" rss "$(rss_mb "$pid")"

  local c0 w0 x0
  c0=$(cpu_seconds "$pid") w0=$(wakeups "$pid")
  sleep "$PHASE"
  record "$subject" idle_cpu "$(minus "$(cpu_seconds "$pid")" "$c0")"
  record "$subject" idle_wakeups "$(count_minus "$(wakeups "$pid")" "$w0")"

  "$start" "$window"
  sleep "$SETTLE"
  c0=$(cpu_seconds "$pid") x0=$(cpu_seconds "$XVFB_PID")
  local frames
  frames=$("$BIN/damage_watch" count "$window" "$PHASE")
  record "$subject" run_cpu "$(minus "$(cpu_seconds "$pid")" "$c0")"
  record "$subject" run_xcpu "$(minus "$(cpu_seconds "$XVFB_PID")" "$x0")"
  record "$subject" run_fps "$(awk -v n="$frames" -v s="$PHASE" 'BEGIN { printf "%.1f\n", n / s }')"

  "$pause" "$window"
  sleep "$SETTLE"
  c0=$(cpu_seconds "$pid") w0=$(wakeups "$pid")
  sleep "$PHASE"
  record "$subject" paused_cpu "$(minus "$(cpu_seconds "$pid")" "$c0")"
  record "$subject" paused_wakeups "$(count_minus "$(wakeups "$pid")" "$w0")"

  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

for round in $(seq "$ROUNDS"); do
  echo "round $round of $ROUNDS" >&2
  measure minimal_1ms bench_minimal_window click_centre click_centre "$BIN/bench_minimal_window" 1
  measure minimal_16ms bench_minimal_window click_centre click_centre "$BIN/bench_minimal_window" 16
  measure telvaro TELVARO telvaro_start telvaro_pause "$BIN/TELVARO"
  if [ -n "${BASELINE:-}" ]; then
    measure baseline TELVARO telvaro_start telvaro_pause "$BASELINE"
  fi
done

median() { # SUBJECT FIGURE
  awk -v s="$1" -v f="$2" '$1 == s && $2 == f { print $3 }' "$work/figures" | sort -g \
    | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f ×\n", a / b; else print "–" }'; }

echo
echo "Medians of $ROUNDS rounds, ${PHASE} s a phase, the three programs side by side in each round:"
echo
extra_head="" extra_rule=""
if [ -n "${BASELINE:-}" ]; then
  extra_head=" baseline build | baseline / paced floor |" extra_rule="---|---|"
fi
echo "| figure | minimal window, 1 ms timer | minimal window, 16 ms timer (paced floor) | Telvaro | Telvaro / paced floor |$extra_head"
echo "|---|---|---|---|---|$extra_rule"
row() { # FIGURE LABEL UNIT
  local a b c d extra=""
  a=$(median minimal_1ms "$1") b=$(median minimal_16ms "$1") c=$(median telvaro "$1")
  if [ -n "${BASELINE:-}" ]; then
    d=$(median baseline "$1")
    extra=" $d$3 | $(ratio "$d" "$b") |"
  fi
  echo "| $2 | $a$3 | $b$3 | $c$3 | $(ratio "$c" "$b") |$extra"
}
row run_cpu "program CPU during a run" " s"
row run_xcpu "X server CPU during a run" " s"
row run_fps "X damage frames per second" ""
row idle_cpu "CPU while idle" " s"
row idle_wakeups "wake-ups while idle" ""
row paused_cpu "CPU while paused" " s"
row paused_wakeups "wake-ups while paused" ""
row first_frame "first painted frame" " s"
row rss "resident memory after start" " MB"
