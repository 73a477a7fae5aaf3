#!/usr/bin/env bash
# Installs what building Telvaro needs on Debian 12 and configures and builds it.
# Sourced by run.sh and test.sh; BUILD_DIR and EXTRA_CMAKE_ARGS (an array of
# further cmake options) may be set by the caller.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build}
PACKAGES=(cmake g++ make qt6-base-dev libgl-dev fonts-liberation libbenchmark-dev libboost-dev)

source "$ROOT/scripts/packages.sh"
ensure_packages "${PACKAGES[@]}" "$@"

cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${EXTRA_CMAKE_ARGS[@]}"
cmake --build "$BUILD_DIR" -j "$(nproc)"
