#!/usr/bin/env bash
# Plays the scripted session of bench/frame_script.cpp with this build and with
# another commit (the same script, built from that commit's program in a
# temporary folder), and compares the frames byte for byte. It prints the
# frames that differ and fails if any does.
#   bash bench/compare_frames.sh [REF] [BUILD_DIR]     REF defaults to main
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
REF=${1:-main}
BUILD_DIR=${2:-$ROOT/build}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --build "$BUILD_DIR" -j 8 --target frame_script >/dev/null
git -C "$ROOT" archive "$REF" | tar -x -C "$work" --one-top-level=other
cp "$ROOT/bench/frame_script.cpp" "$work/other/bench/"
if ! grep -q frame_script "$work/other/bench/CMakeLists.txt"; then
  cat >>"$work/other/bench/CMakeLists.txt" <<'CMAKE'
add_executable(frame_script frame_script.cpp)
target_link_libraries(frame_script PRIVATE main_window platform_doubles Qt6::Widgets)
CMAKE
fi
cmake -S "$work/other" -B "$work/other-build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$work/other-build" -j 8 --target frame_script >/dev/null

export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
"$BUILD_DIR/bin/frame_script" "$work/this" 2>/dev/null
"$work/other-build/bin/frame_script" "$work/that" 2>/dev/null
status=0
for frame in "$work/that"/*.png; do
  name=$(basename "$frame")
  if ! cmp -s "$frame" "$work/this/$name"; then
    echo "differs: $name"
    status=1
  fi
done
[ "$(ls "$work/this" | wc -l)" -eq "$(ls "$work/that" | wc -l)" ] || { echo "the frame counts differ"; status=1; }
echo "$(ls "$work/this" | wc -l) frames compared with $REF"
exit $status
