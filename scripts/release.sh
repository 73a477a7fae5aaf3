#!/usr/bin/env bash
# Writes a release of the commit checked out into dist/, from one clean build:
#   telvaro_<v>_amd64.deb          the Debian package (scripts/package.sh, checked
#                                  by scripts/check_package.sh)
#   telvaro-<v>-windows-x64.zip    the Windows program, and
#   telvaro-<v>-x64.msi            its installer (scripts/windows.sh, tested under Wine)
#   telvaro-<v>-linux-x86_64.tar.gz   the portable Linux program for glibc 2.28 and
#   telvaro-<v>-1.x86_64.rpm          later, as a folder, an RPM and a .deb for
#   telvaro-portable_<v>_amd64.deb    older dpkg systems (scripts/portable.sh)
#   telvaro-<v>.tar.gz             the source: git archive of the commit
#   qt6-base_*                     Debian's Qt source the Windows and portable programs were built from
#   SHA256SUMS                     over all of them
# and prints what it wrote, with sizes. <v> is the project's version.
#
#   bash scripts/release.sh
#
# The build folders are build-release/linux, build-release/windows and
# build-release/portable, made afresh; the Qt caches are reused when they are there.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
DIST=$ROOT/dist
RELEASE_BUILD=$ROOT/build-release
source "$ROOT/scripts/packages.sh"
source "$ROOT/scripts/qt_source.sh"
source "$ROOT/scripts/version.sh"
VERSION=$(project_version)

say() { printf '== %s\n' "$*"; }
fail() { echo "release: $*" >&2; exit 1; }

# The source tarball is the commit, so the builds must be of the commit too.
ensure_packages git
[ -z "$(git -C "$ROOT" status --porcelain --untracked-files=no)" ] ||
  fail "the working tree has changes that are not committed; commit them or stash them first"
COMMIT=$(git -C "$ROOT" rev-parse HEAD)

debian_package() {
  say "Debian package"
  BUILD_DIR=$RELEASE_BUILD/linux bash "$ROOT/scripts/package.sh"
  bash "$ROOT/scripts/check_package.sh" "$RELEASE_BUILD/linux/telvaro_${VERSION}_amd64.deb"
  cp "$RELEASE_BUILD/linux/telvaro_${VERSION}_amd64.deb" "$DIST/"
}

windows_programs() {
  say "Windows zip and installer"
  # The release's screenshot is not the source tree's.
  BUILD_DIR=$RELEASE_BUILD/windows DIST_DIR=$DIST SCREENSHOT=$RELEASE_BUILD/screenshot-windows.png \
    bash "$ROOT/scripts/windows.sh"
}

portable_programs() {
  say "Portable Linux program: tarball, RPM and old-systems .deb"
  BUILD_DIR=$RELEASE_BUILD/portable DIST_DIR=$DIST bash "$ROOT/scripts/portable.sh"
}

source_tarball() {
  say "Source tarball of $COMMIT"
  git -C "$ROOT" archive --format=tar.gz --prefix="telvaro-$VERSION/" -o "$DIST/telvaro-$VERSION.tar.gz" "$COMMIT"
}

qt_source() {
  local folder
  say "Qt source"
  folder=$(qt_source_download)
  cp "$folder"/qt6-base_* "$DIST/"
}

# One function a kind of release file; a new kind (the browser build, say) is one
# more function and one more name here.
STEPS=(debian_package windows_programs portable_programs source_tarball qt_source)

main() {
  local step file
  rm -rf "$DIST" "$RELEASE_BUILD"
  mkdir -p "$DIST" "$RELEASE_BUILD"
  for step in "${STEPS[@]}"; do
    "$step"
  done
  (cd "$DIST" && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%f\n' | LC_ALL=C sort |
    xargs sha256sum >SHA256SUMS)
  (cd "$DIST" && sha256sum --quiet -c SHA256SUMS)
  say "Telvaro $VERSION, commit $COMMIT, in $DIST:"
  (cd "$DIST" && for file in $(LC_ALL=C ls); do
    printf '%8s %12s bytes  %s\n' "$(numfmt --to=iec "$(stat -c %s "$file")")" "$(stat -c %s "$file")" "$file"
  done)
  # Every release file but the Qt source carries the version in its name.
  for file in "$DIST"/*; do
    case "$(basename "$file")" in
      SHA256SUMS | qt6-base_*) ;;
      *"$VERSION"*) ;;
      *) fail "$(basename "$file") does not carry the version $VERSION" ;;
    esac
  done
}

main "$@"
