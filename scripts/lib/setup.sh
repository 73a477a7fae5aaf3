#!/usr/bin/env bash
# Installs what building Telvaro needs on Debian 12 and configures and builds it.
# Sourced by run.sh and test.sh; the arguments name further packages to install.
# The caller may set PRESET (a configure preset of CMakePresets.json, native
# when unset), BUILD_DIR (the preset's folder, build/ when unset),
# EXTRA_CMAKE_ARGS (an array of further cmake options), BUILD_TARGETS (an
# array; everything when unset) and JOBS (the usable cores when unset).
# Sets ROOT (the source tree), PRESET, BUILD_DIR, JOBS and PACKAGES.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
PRESET=${PRESET:-native}
BUILD_DIR=${BUILD_DIR:-$ROOT/build}
JOBS=${JOBS:-$(nproc)}
# What the program itself needs to build and to show its texts.
# dpkg-dev gives Debian's hardening flags (dpkg-buildflags).
PACKAGES=(cmake g++ make qt6-base-dev libgl-dev fonts-liberation dpkg-dev)

source "$ROOT/scripts/lib/packages.sh"
ensure_packages "${PACKAGES[@]}" "$@"

cmake -S "$ROOT" --preset "$PRESET" -B "$BUILD_DIR" "${EXTRA_CMAKE_ARGS[@]}"
if [ -n "${BUILD_TARGETS+set}" ]; then
  cmake --build "$BUILD_DIR" -j "$JOBS" --target "${BUILD_TARGETS[@]}"
else
  cmake --build "$BUILD_DIR" -j "$JOBS"
fi
