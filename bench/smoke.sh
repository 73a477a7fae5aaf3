#!/usr/bin/env bash
# Runs every benchmark once, briefly, so that they keep working. It prints
# their figures and judges none: a slow machine never fails here.
#   bash bench/smoke.sh [BUILD_DIR]
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${1:-$ROOT/build}

QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bin/bench_repaint" -iterations 3
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bin/bench_tick" --benchmark_min_time=0.01
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bin/tick_replay" 10
ROUNDS=1 PHASE_SECONDS=1 bash "$ROOT/bench/window.sh" "$BUILD_DIR"
frames=$(mktemp -d)
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bin/frame_script" "$frames"
rm -rf "$frames"
