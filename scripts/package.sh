#!/usr/bin/env bash
# Builds the Debian package telvaro_<version>_amd64.deb in the build folder (build/
# unless BUILD_DIR is set), reusing what the build already holds.
#   bash scripts/package.sh
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh" dpkg-dev file
cd "$BUILD_DIR"
cpack -G DEB
