#!/usr/bin/env bash
# Plays the scripted session of bench/frame_script.cpp with this build and with
# another commit (the same script, built against that commit's program in a
# temporary folder), and compares the frames byte for byte. It prints the
# frames that differ and fails if any does.
#   bash bench/compare_frames.sh [REF] [BUILD_DIR]     REF defaults to main
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
REF=${1:-main}
BUILD_DIR=${2:-$ROOT/build}
JOBS=${JOBS:-$(nproc)}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --build "$BUILD_DIR" -j "$JOBS" --target frame_script >/dev/null
git -C "$ROOT" archive "$REF" | tar -x -C "$work" --one-top-level=other

# The other commit's tree is left as it is: a small project of its own takes
# it in and builds this tree's script against its libraries.
mkdir "$work/reference"
cat >"$work/reference/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(TelvaroReference LANGUAGES CXX)
# Found here, Qt's targets are seen by the other tree and by the script alike.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Test)
add_subdirectory(${OTHER_TREE} other)
add_executable(reference_frame_script ${FRAME_SCRIPT})
# Includes that name their folder find the other tree's files first.
target_include_directories(reference_frame_script PRIVATE ${OTHER_TREE})
target_link_libraries(reference_frame_script PRIVATE main_window platform_doubles)
set_target_properties(reference_frame_script PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
CMAKE
cmake -S "$work/reference" -B "$work/reference-build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTELVARO_BENCHMARKS=OFF -DOTHER_TREE="$work/other" -DFRAME_SCRIPT="$ROOT/bench/frame_script.cpp" >/dev/null
cmake --build "$work/reference-build" -j "$JOBS" --target reference_frame_script >/dev/null

export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
"$BUILD_DIR/bin/frame_script" "$work/this" 2>/dev/null
"$work/reference-build/bin/reference_frame_script" "$work/that" 2>/dev/null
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
