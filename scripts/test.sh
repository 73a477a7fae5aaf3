#!/usr/bin/env bash
# Sets up, builds everything and runs every test headless, twice: as shipped in
# build/, then in build-asan/ with the address and undefined-behaviour
# sanitizers, where any report fails the test that made it.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
SANITIZED_BUILD_DIR=${SANITIZED_BUILD_DIR:-$ROOT/build-asan}

# The benchmarks are built with the tests (Google Benchmark for bench_tick); the
# help's numbers are recomputed with Boost's ODE solvers; the title-bar test
# reads its windows' titles from a virtual X display.
# The THIRD-PARTY.TXT generator's test runs under Python with binutils' strings.
# Each build and its tests are the presets' of the same name (CMakePresets.json).
PRESET=native
source "$ROOT/scripts/lib/setup.sh" libbenchmark-dev libboost-dev xvfb x11-utils python3 binutils
export QT_QPA_PLATFORM=offscreen
(cd "$ROOT" && ctest --preset native --test-dir "$BUILD_DIR" -j "$JOBS")

PRESET=asan
BUILD_DIR=$SANITIZED_BUILD_DIR
source "$ROOT/scripts/lib/setup.sh" libboost-dev xvfb x11-utils python3 binutils
(cd "$ROOT" && ctest --preset asan --test-dir "$BUILD_DIR" -j "$JOBS")
