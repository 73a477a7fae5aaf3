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
# The guide and the sheets are built as HTML and PDF and read back as a reader
# gets them (once: the sanitizers have nothing to find in them).
# The artefacts check's test builds an RPM and reads MSI, zip and cpio archives;
# installed here, so that a user who is not root gets one apt-get line for all.
# Each build is the configure preset of the same name (CMakePresets.json). ctest
# runs in BUILD_DIR itself: given a test preset, ctest 3.25 tests the preset's
# own folder when there is one, whatever --test-dir says.
PRESET=native
source "$ROOT/scripts/lib/handouts.sh"
source "$ROOT/scripts/lib/setup.sh" libbenchmark-dev libboost-dev xvfb x11-utils python3 binutils \
  rpm msitools unzip cpio "${HANDOUT_PACKAGES[@]}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS"

PRESET=asan
BUILD_DIR=$SANITIZED_BUILD_DIR
source "$ROOT/scripts/lib/setup.sh" libboost-dev xvfb x11-utils python3 binutils
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS"
