#!/usr/bin/env bash
# Builds the Debian package telvaro_<version>_amd64.deb in the build folder (build/
# unless BUILD_DIR is set), reusing what the build already holds. The package
# carries the program's own source, telvaro-<version>.tar.gz of the commit, and
# the teacher's guide and the pupils' sheets as HTML and PDF.
#   bash scripts/package.sh
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/handouts.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/setup.sh" dpkg-dev file git "${HANDOUT_PACKAGES[@]}"
# With their tools installed the build makes them; the build folder stays one
# that scripts/run.sh configures without them.
for file in $(handout_files); do
  [ -s "$BUILD_DIR/handouts/shipped/$file" ] || die "The build made no $file for the package"
done
source "$ROOT/scripts/lib/licence_files.sh"
mkdir -p "$BUILD_DIR/shipped"
source_tarball "$ROOT" "$BUILD_DIR/shipped/telvaro-$(project_version).tar.gz"
cd "$BUILD_DIR"
cpack -G DEB
