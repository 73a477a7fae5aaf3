#!/usr/bin/env bash
# Builds the portable Linux program, for systems older than Debian 12 (glibc
# 2.28 and later: Astra Linux SE 1.7, «Альт», РЕД ОС), on Debian 12:
#   1. once, a Debian 11 (bullseye) root with the packages a build needs and
#      this machine's CMake, and a static Qt for X11 from Debian's Qt source
#      built in it; both cached outside the source tree;
#   2. Telvaro and every test suite built in that root against that Qt, the
#      suites run there;
#   3. checks of the program from outside: the glibc versions it needs, a smoke
#      run in the root and on this system, a start from a Cyrillic folder, the
#      messages for a missing X server or library, the accessibility tree;
#   4. dist/telvaro-<v>-linux-x86_64.tar.gz, dist/telvaro-<v>-1.x86_64.rpm and
#      dist/telvaro-portable_<v>_amd64.deb, each checked (lintian, rpmlint, an
#      install and removal in the root).
#
#   bash scripts/portable.sh         all of it
#   bash scripts/portable.sh qt      only the caches (step 1)
#   bash scripts/portable.sh root    only the root's cache
#   bash scripts/portable.sh workflow  the caches, then in the root the preset
#                                    "portable"'s workflow (configure, build, test)
#
# The root and its mounts are scripts/portable/root.sh, the Qt build qt.sh,
# the build and its suites build.sh; the checks display.sh, smoke.sh,
# missing.sh and installs.sh (each file's header names what it reads and
# sets); the packing is here.
#
# Settings from the environment: TELVARO_PORTABLE_ROOT (the root's cache
# folder), TELVARO_PORTABLE_QT_DIR (the Qt cache folder), BUILD_DIR (default
# build-portable/), DIST_DIR (default dist/), JOBS (default 4) and QT_JOBS
# (default 6, for the caches).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Fewer jobs than cores by default: the build in the root is the heavier.
JOBS=${JOBS:-4}
source "$ROOT/scripts/lib/cross_qt.sh"
source "$ROOT/scripts/lib/xvfb.sh"
source "$ROOT/scripts/lib/smoke.sh"
source "$ROOT/scripts/lib/licence_files.sh"
source "$ROOT/scripts/lib/handouts.sh"
BUILD_DIR=${BUILD_DIR:-$ROOT/build-portable}
source "$ROOT/scripts/portable/root.sh"
source "$ROOT/scripts/portable/qt.sh"
source "$ROOT/scripts/portable/build.sh"
source "$ROOT/scripts/portable/display.sh"
source "$ROOT/scripts/portable/smoke.sh"
source "$ROOT/scripts/portable/missing.sh"
source "$ROOT/scripts/portable/installs.sh"

# The Qt build's recipe (configure_qt, whose text its cache's digest holds)
# still calls failure by this name.
fail() { die "$@"; }

CLEANUP_HOOKS+=(unmount_all)
cleanup_at_exit

# The installed tree, as the Debian package lays it out (the program and its
# help files in /usr/lib/telvaro, the command, menu entry, icons, metainfo and
# manual pages: the build's component "package"), with the program files
# stripped; before it, the files of packaging/shipped.txt that are made here,
# into the build's shipped/ where each artefact's install takes them from, and
# the guide and the sheets, built here with the host's tools (the root has none).
STAGE=""
stage_tree() {
  STAGE=$BUILD_DIR/stage
  rm -rf "$STAGE"
  # The GPL, Qt's LGPL, THIRD-PARTY.TXT (checked against the program), SOURCES.TXT
  # and the program's source, as every static build carries them.
  TELVARO_BUILD_ROOT=$SYSROOT licence_files portable "$BUILD_DIR/shipped" "$QT_DIR" "$BUILD_DIR/bin/TELVARO"
  head -n1 "$BUILD_DIR/shipped/SOURCES.TXT" | grep -Fq "Telvaro $VERSION for Linux" || die "SOURCES.TXT is not of $VERSION"
  build_handouts "$BUILD_DIR/handouts-host"
  install_component package stage
  in_root strip --strip-unneeded "$IN_BUILD/stage/usr/lib/telvaro/TELVARO" "$IN_BUILD/stage/usr/lib/telvaro/telvaro"
}

# install_component COMPONENT FOLDER [PREFIX]: the build's COMPONENT installed
# in the root under BUILD_DIR/FOLDER (into PREFIX there, else as /usr).
install_component() {
  local component=$1 into=$IN_BUILD/$2
  if [ -n "${3:-}" ]; then
    in_root cmake --install "$IN_BUILD" --component "$component" --prefix "$into$3" >/dev/null
  else
    in_root env DESTDIR="$into" cmake --install "$IN_BUILD" --component "$component" --prefix /usr >/dev/null
  fi
}

# Reproducible archives: the commit's time on every file, no owner.
archive_time() { git -C "$ROOT" log -1 --format=%ct 2>/dev/null || date +%s; }

# One folder to unpack anywhere and start from there: the build's component
# "tarball".
pack_tarball() {
  local folder=telvaro-$VERSION-linux-x86_64 work=$BUILD_DIR/tarball
  say "Telvaro, portable: packing $DIST_DIR/$TAR_NAME"
  rm -rf "$work"
  install_component tarball tarball "/$folder"
  in_root strip --strip-unneeded "$IN_BUILD/tarball/$folder/TELVARO" "$IN_BUILD/tarball/$folder/telvaro"
  mkdir -p "$DIST_DIR"
  tar --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$(archive_time)" \
    -C "$work" -czf "$DIST_DIR/$TAR_NAME" "$folder"
  say "Telvaro, portable: $(du -h "$DIST_DIR/$TAR_NAME" | cut -f1) in $DIST_DIR/$TAR_NAME"
}

cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$BUILD_DIR/CMakeCache.txt"; }

# The RPM for «Альт» and РЕД ОС, made with Debian's rpmbuild from the staged
# tree: the same files where the Debian package has them, the licences under
# /usr/share/licenses, and no requirement but those rpmbuild reads from the
# program file (its sonames, with glibc's symbol versions).
pack_rpm() {
  local work=$BUILD_DIR/rpm tree=$BUILD_DIR/rpm/tree date homepage
  say "Telvaro, portable: packing $DIST_DIR/$RPM_NAME"
  ensure_packages rpm rpmlint
  rm -rf "$work"
  mkdir -p "$tree" "$work/top"
  cp -a "$STAGE/usr" "$tree/"
  # Its own files beside them (the build's component "rpm"): the notices are
  # licence files (%license, which rpm --excludedocs keeps) in
  # /usr/share/licenses/telvaro, where About finds them named; the source
  # tarball, the read-me and the guide are documents.
  install_component rpm rpm/tree
  # The date of the changelog's last entry, as RPM writes dates.
  date=$(sed -n 's/^ -- .*>  //p' "$ROOT/packaging/changelog" | head -n1)
  date=$(LC_ALL=C date -u -d "$date" '+%a %b %d %Y')
  homepage=$(dirname "$(cache_value TELVARO_SCREENSHOT_URL)")/
  sed -e "s|@PROJECT_VERSION@|$VERSION|g" -e "s|@TELVARO_APP_ID@|$(cache_value TELVARO_APP_ID)|g" \
    -e "s|@TELVARO_MAINTAINER@|$(cache_value TELVARO_MAINTAINER)|g" -e "s|@TELVARO_CHANGELOG_DATE@|$date|g" \
    -e "s|@TELVARO_HOMEPAGE@|$homepage|g" "$ROOT/packaging/portable/telvaro-rpm.in" >"$work/telvaro-rpm"
  SOURCE_DATE_EPOCH=$(archive_time) rpmbuild -bb --target x86_64 --quiet \
    --define "_topdir $work/top" --define "stage_dir $tree" \
    --define "use_source_date_epoch_as_buildtime 1" --define "_buildhost telvaro" "$work/telvaro-rpm"
  mkdir -p "$DIST_DIR"
  cp "$work/top/RPMS/x86_64/$RPM_NAME" "$DIST_DIR/$RPM_NAME"
  say "Telvaro, portable: $(du -h "$DIST_DIR/$RPM_NAME" | cut -f1) in $DIST_DIR/$RPM_NAME"
}

# The .deb for dpkg systems older than Debian 12 (Astra Linux SE, Debian 11):
# its own package name, in place of the Debian 12 package, depending on what
# dpkg-shlibdeps finds in the root for the program's libraries.
pack_deb() {
  local work=$BUILD_DIR/deb tree=$BUILD_DIR/deb/tree depends doc size
  say "Telvaro, portable: packing $DIST_DIR/$DEB_NAME"
  rm -rf "$work"
  mkdir -p "$tree/DEBIAN"
  cp -a "$STAGE/usr" "$tree/"
  # Its own documents (the build's component "portable-deb"): the copyright
  # file with the static Qt and the C++ runtime inside the program, and the
  # licence texts, where About finds them named.
  install_component portable-deb deb/tree
  doc=$tree/usr/share/doc/telvaro-portable
  gzip -9n "$doc/LICENSE.TXT" "$doc/LGPL-3.TXT"
  mkdir -p "$work/debian"
  printf 'Source: telvaro\n\nPackage: telvaro-portable\nArchitecture: amd64\n' >"$work/debian/control"
  depends=$(in_root sh -c "cd $IN_BUILD/deb && dpkg-shlibdeps -O -e tree/usr/lib/telvaro/TELVARO \
    -e tree/usr/lib/telvaro/telvaro 2>/dev/null" | sed -n 's/^shlibs:Depends=//p')
  [ -n "$depends" ] || die "dpkg-shlibdeps found no dependencies"
  # libx11-xcb1 has no symbols file, only a shlibs line naming bullseye's own
  # version (2:1.7.2), which would shut out Astra Linux SE 1.7 (1.6.7); the two
  # calls the program makes of it (XGetXCBConnection, XSetEventQueueOwner) are
  # as old as the library, and the launcher checks them where it runs.
  depends=$(sed -E 's/libx11-xcb1 \([^)]*\)/libx11-xcb1/' <<<"$depends")
  rm -rf "$work/debian"
  size=$(du -sk --exclude=DEBIAN "$tree" | cut -f1)
  cat >"$tree/DEBIAN/control" <<CONTROL
Package: telvaro-portable
Version: $VERSION
Architecture: amd64
Maintainer: $(cache_value TELVARO_MAINTAINER)
Installed-Size: $size
Depends: $depends
Recommends: $(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "\(.*\)")$/\1/p' "$ROOT/packaging/CMakeLists.txt")
Conflicts: telvaro
Replaces: telvaro
Section: education
Priority: optional
Description: damped oscillation of a simple pendulum (for older systems)
$(sed -n '/^set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "/,/")$/p' "$ROOT/packaging/CMakeLists.txt" |
    sed -e 's/^set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "//' -e 's/")$//' -e 's/^/ /')
 .
 This build runs on systems with glibc 2.28 or later, such as Astra Linux
 SE 1.7 and Debian 11; on Debian 12 and later, install the package telvaro.
CONTROL
  (cd "$tree" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum >DEBIAN/md5sums)
  find "$tree" -type d -exec chmod 755 {} +
  mkdir -p "$DIST_DIR"
  SOURCE_DATE_EPOCH=$(archive_time) dpkg-deb --root-owner-group -Zxz --build "$tree" "$DIST_DIR/$DEB_NAME" >/dev/null
  say "Telvaro, portable: $(du -h "$DIST_DIR/$DEB_NAME" | cut -f1) in $DIST_DIR/$DEB_NAME; Depends: $depends"
}

main() {
  local what=${1:-all}
  [ "$(id -u)" -eq 0 ] || die "the root is made and entered with chroot: run this as root"
  ensure_packages binutils xvfb openbox xdotool x11-utils x11-xkb-utils imagemagick
  case "$what" in
    qt) build_root; build_qt; return ;;
    root) build_root; return ;;
    # The preset's workflow in the root: configure, build, every suite.
    workflow)
      build_root; build_qt; mount_root; mount_build; copy_fonts
      in_source env CMAKE_BUILD_PARALLEL_LEVEL="$JOBS" CTEST_PARALLEL_LEVEL="$JOBS" cmake --workflow --preset portable
      return ;;
    all) ;;
    *) echo "usage: $0 [qt|root|workflow]" >&2; exit 2 ;;
  esac
  build_root
  build_qt
  build_telvaro
  run_suites
  check_symbols
  check_missing_pieces
  stage_tree
  pack_tarball
  portable_smoke_run root
  portable_smoke_run host
  check_fonts
  check_tarball_install
  check_accessibility
  pack_rpm
  check_rpm
  pack_deb
  check_deb
}

main "$@"
