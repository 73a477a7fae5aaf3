#!/usr/bin/env bash
# Measures the browser build beside the native program, in the same run:
#   - the download: the .wasm raw and with gzip -9, and the whole page gzip'd;
#   - the time from opening the page (served from 127.0.0.1) to its first frame,
#     the median of 5 loads, beside the native program's first painted frame;
#   - CPU over 5 s idle and 5 s of a run with both curves on: each kind of the
#     browser's processes, the program's own share of the page's main thread,
#     and the native program with its X server (Xvfb, openbox); the frames the
#     page drew a second, and beside them a bare page that redraws a canvas of
#     the same size at the same rate, and the frames that bare page draws when
#     asked for 60 a second; and the run again in a page without its
#     accessibility mirror.
# Prints a table with the targets beside the figures; it passes or fails on
# nothing, as every benchmark here.
#   bash bench/web.sh [WEB_FOLDER] [BUILD_DIR]
# WEB_FOLDER defaults to the one bash scripts/web.sh writes, BUILD_DIR to build/.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VERSION=$(sed -nE 's/^project\(Telvaro VERSION ([0-9.]+).*/\1/p' "$ROOT/CMakeLists.txt")
WEB=${1:-$ROOT/dist/telvaro-$VERSION-web}
BUILD_DIR=${2:-$ROOT/build}
PHASE=5

if [ ! -f "$WEB/TELVARO.wasm" ]; then
  echo "No browser build in $WEB: run bash scripts/web.sh first." >&2
  exit 1
fi
source "$ROOT/scripts/lib/packages.sh"
ensure_packages xvfb openbox xdotool x11-utils libx11-dev libxdamage-dev chromium
[ -d "$ROOT/tests/web/node_modules/puppeteer-core" ] ||
  (cd "$ROOT/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
cmake -S "$ROOT" -B "$BUILD_DIR" -DTELVARO_BENCHMARKS=ON >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" --target TELVARO damage_watch main_window_layout_table >/dev/null
BIN=$BUILD_DIR/bin
# The native program is clicked, and the page's driver clicks the page, by
# the main window's layout table.
export LAYOUT_TABLE=$BUILD_DIR/main_window_layout.tsv
export TELVARO_LAYOUT_TABLE=$LAYOUT_TABLE

source "$ROOT/bench/desktop_session.sh"

bytes() { stat -c %s "$1"; }
gzipped() { gzip -9 -c "$1" | wc -c; }
mb() { awk -v b="$1" 'BEGIN { printf "%.2f MB", b / 1e6 }'; }
minus() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f\n", a - b }'; }
cpu_seconds() {
  awk -v hz="$(getconf CLK_TCK)" '{ sub(/.*\) /, ""); print ($12 + $13) / hz }' "/proc/$1/stat"
}

# The page, measured first, with no X display of ours running.
echo "the page in headless Chromium..." >&2
page=$(node "$ROOT/tests/web/bench_page.mjs" "$WEB" 5)
# The same page without its accessibility mirror, for what the mirror costs.
echo "the page without its accessibility mirror..." >&2
plain=$(TELVARO_BENCH_MIRROR=off node "$ROOT/tests/web/bench_page.mjs" "$WEB" 1)
field() { # a JavaScript expression over the page figures r
   node -e "const r = JSON.parse(process.argv[1]); const v = ($1); console.log(typeof v === 'number' ? v.toFixed(2) : v)" "$page"; }

# The native program in a virtual X display with a window manager.
echo "the native program under Xvfb..." >&2
start_desktop
: >"$work/first"
"$BIN/damage_watch" first-frame TELVARO 60 >"$work/first" &
watch_pid=$!
CLEANUP_PIDS+=("$watch_pid")
wait_for 10 grep -q ready "$work/first" || { echo "the frame watcher did not start" >&2; exit 1; }
launched=$(date +%s.%N)
"$BIN/TELVARO" >"$work/telvaro.log" 2>&1 &
app_pid=$!
CLEANUP_PIDS+=("$app_pid")
wait "$watch_pid" || { echo "the native program showed no frame:" >&2; cat "$work/telvaro.log" >&2; exit 1; }
read -r shown window < <(tail -n1 "$work/first")
native_first=$(minus "$shown" "$launched")
sleep 2
c0=$(cpu_seconds "$app_pid") x0=$(cpu_seconds "$XVFB_PID")
sleep "$PHASE"
native_idle=$(minus "$(cpu_seconds "$app_pid")" "$c0")
native_idle_x=$(minus "$(cpu_seconds "$XVFB_PID")" "$x0")
click_control "$window" gr1 # the φ(t) box
sleep 0.2
click_control "$window" gr2 # the v(t) box
sleep 0.2
click_control "$window" Start
sleep 0.3
c0=$(cpu_seconds "$app_pid") x0=$(cpu_seconds "$XVFB_PID")
sleep "$PHASE"
native_run=$(minus "$(cpu_seconds "$app_pid")" "$c0")
native_run_x=$(minus "$(cpu_seconds "$XVFB_PID")" "$x0")

wasm=$WEB/TELVARO.wasm
download=0
for file in index.html TELVARO.js TELVARO.wasm qtloader.js telvaro.svg; do
  download=$((download + $(gzipped "$WEB/$file")))
done
sum() { node -e "const r = JSON.parse(process.argv[1]); const o = ($1); console.log(Object.values(o).reduce((a, b) => a + b, 0).toFixed(2))" "${2:-$page}"; }
share() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%+.1f %%", (a - b) * 100 / b }'; }
run_all=$(sum 'r.run.cpu')
plain_all=$(sum 'r.run.cpu' "$plain")

cat <<TABLE
| figure | browser (headless Chromium, software WebGL) | native (Xvfb) | target |
|---|---|---|---|
| .wasm | $(mb "$(bytes "$wasm")") raw, $(mb "$(gzipped "$wasm")") with gzip -9 | – | – |
| the page's download with gzip -9 (.wasm, .js, loader, page, icon) | $(mb "$download") | – | ≤ 5.5 MB |
| first frame, median of 5 (browser: from opening the page on 127.0.0.1) | $(field 'r.firstFrameMedian') s (loads: $(field 'r.firstFrames.join(" ")')) | $native_first s | ≤ 1 s |
| CPU while idle, ${PHASE} s: all the browser's processes | $(sum 'r.idle.cpu') s | $native_idle s program, $native_idle_x s X server | 0 |
| CPU while idle: the program (script and WebAssembly on the page's thread) | $(field 'r.idle.programSeconds') s | $native_idle s | 0 |
| CPU during a run, ${PHASE} s: all the browser's processes | $(sum 'r.run.cpu') s | $(minus "$native_run" "-$native_run_x") s | – |
| – of it the GPU process (compositing the canvas in software) | $(field 'r.run.cpu["gpu-process"]') s | $native_run_x s (X server) | – |
| – of it the page's renderer process | $(field 'r.run.cpu.renderer') s | – | – |
| – of it the program (script and WebAssembly on the page's thread) | $(field 'r.run.programSeconds') s | $native_run s | – |
| – of it the page's main thread in all (the program, layout, painting) | $(field 'r.run.pageTaskSeconds') s | – | – |
| CPU during a run without the accessibility mirror: all the browser's processes | $plain_all s (with it $(share "$run_all" "$plain_all")) | – | < +5 % |
| frames drawn a second during the run | $(field 'r.run.framesPerSecond') | – | ≥ 30 |
| a bare page redrawing a canvas of the same size at that rate: CPU, 5 s, all the browser's processes | $(field 'r.bare.total') s ($(field 'r.bare.framesPerSecond') frames a second) | – | – |
| the run's CPU over the bare page's | $(field 'r.runOverBare') × | – | ≤ 1.2 × |
| the bare page asked for 60 frames a second: frames drawn a second (the most this machine draws) | $(field 'r.bareAt60.framesPerSecond') (CPU $(field 'r.bareAt60.total') s) | – | – |
TABLE
