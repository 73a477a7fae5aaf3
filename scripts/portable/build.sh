#!/usr/bin/env bash
# Telvaro and its suites, built and run in the root against the portable Qt,
# and what the built programs need of a system's C libraries. Sourced by
# scripts/portable.sh after root.sh and qt.sh.
#
# Reads ROOT, BUILD_DIR, JOBS and what root.sh and qt.sh set. Sets GLIBC_FLOOR,
# and once built VERSION, TAR_NAME, RPM_NAME, DEB_NAME (the artefacts' names)
# and LAYOUT_TABLE (the build's layout table, by which the smoke runs click).
# Defines:
#   mount_build     the source (read-only) and BUILD_DIR in the root
#   copy_fonts      the faces the program carries, where the build reads them
#   build_telvaro   configures and builds with the preset "portable", in the root
#   run_suites      every suite, in the root
#   check_symbols   no glibc symbol above GLIBC_FLOOR, no libstdc++ or libgcc_s

# The highest glibc symbol version the program may need: Astra Linux SE 1.7's.
GLIBC_FLOOR=2.28
VERSION="" TAR_NAME="" RPM_NAME="" DEB_NAME=""

# The source (read-only) and the build folder appear in the root too.
mount_build() {
  mkdir -p "$BUILD_DIR"
  mount_qt
  findmnt -rno TARGET "$SYSROOT$IN_SRC" >/dev/null 2>&1 || mount_bind "$ROOT" "$SYSROOT$IN_SRC" ro
  findmnt -rno TARGET "$SYSROOT$IN_BUILD" >/dev/null 2>&1 || mount_bind "$BUILD_DIR" "$SYSROOT$IN_BUILD"
}

# The faces the program carries, Debian's (this system's), copied where the
# build in the root reads them (the preset's TELVARO_FONT_DIR).
copy_fonts() {
  ensure_packages fonts-liberation2 fonts-dejavu-core
  rm -rf "$BUILD_DIR/fonts"
  mkdir -p "$BUILD_DIR/fonts"
  cp -r /usr/share/fonts/truetype/liberation2 /usr/share/fonts/truetype/dejavu "$BUILD_DIR/fonts/"
}

# Telvaro and every suite, built in the root with its gcc 10 against the cached
# Qt, which the preset "portable" names where it appears there (IN_QT).
build_telvaro() {
  local started
  started=$(date +%s)
  say "Telvaro, portable: building in $BUILD_DIR (in the root)"
  mount_root
  mount_build
  copy_fonts
  in_source cmake --preset portable >"$BUILD_DIR/configure.log" ||
    { cat "$BUILD_DIR/configure.log"; die "the configure in the root failed"; }
  in_source cmake --build --preset portable --parallel "$JOBS"
  ! grep -q 'dpkg-buildflags not found' "$BUILD_DIR/configure.log" || die "the root has no dpkg-buildflags: no hardening"
  VERSION=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD_DIR/CMakeCache.txt")
  [ -n "$VERSION" ] || die "the build has no version"
  [ "$VERSION" = "$(project_version)" ] ||
    die "the build's version \"$VERSION\" is not the project's, $(project_version)"
  # The main window's layout, which the build wrote in the root: the smoke runs
  # click and crop by it.
  LAYOUT_TABLE=$BUILD_DIR/main_window_layout.tsv
  [ -s "$LAYOUT_TABLE" ] || die "the build wrote no layout table"
  TAR_NAME=telvaro-$VERSION-linux-x86_64.tar.gz
  RPM_NAME=telvaro-$VERSION-1.x86_64.rpm
  DEB_NAME=telvaro-portable_${VERSION}_amd64.deb
  say "Telvaro, portable: built in $(seconds_since "$started") s"
}

# Every suite, in the root, on the offscreen platform as natively.
run_suites() {
  local started
  started=$(date +%s)
  say "Telvaro, portable: every suite in the root"
  in_source ctest --preset portable -j "$JOBS"
  say "Telvaro, portable: $(in_root ctest --test-dir "$IN_BUILD" -N | sed -n 's/^Total Tests: //p') suites passed in the root in $(seconds_since "$started") s"
}

# What the program and its launcher need of the system's C and C++ libraries:
# no glibc symbol newer than the floor, and no libstdc++ or libgcc_s at all.
check_symbols() {
  local file highest
  for file in "$BUILD_DIR/bin/TELVARO" "$BUILD_DIR/bin/telvaro"; do
    highest=$(objdump -T "$file" | grep -o 'GLIBC_[0-9][0-9.]*' | sed 's/GLIBC_//' | sort -V | tail -n1)
    [ "$(printf '%s\n%s\n' "$highest" "$GLIBC_FLOOR" | sort -V | tail -n1)" = "$GLIBC_FLOOR" ] ||
      die "$(basename "$file") needs glibc $highest, above $GLIBC_FLOOR: $(objdump -T "$file" | grep -E "GLIBC_$highest" | head -n5)"
    ! objdump -T "$file" | grep -Eq 'GLIBCXX|CXXABI|GCC_[0-9]' ||
      die "$(basename "$file") needs the system's libstdc++ or libgcc_s"
    say "$(basename "$file"): glibc $highest at most, no libstdc++; needs $(objdump -p "$file" | awk '$1 == "NEEDED" { print $2 }' | paste -sd ' ')"
  done
  # The same as check_artefacts.sh asks of the packed files, here where it is built.
  bash "$ROOT/scripts/check_artefacts.sh" --program "$BUILD_DIR/bin/TELVARO"
}
