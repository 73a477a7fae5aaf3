#!/usr/bin/env bash
# Builds Telvaro for 64-bit Windows on Debian 12 and tests it under Wine:
#   1. a static Qt for mingw-w64 from Debian's own Qt source, built once into a
#      cache outside the source tree and reused while it is there;
#   2. Telvaro and every test suite, cross-built against it;
#   3. every test run under Wine in a private prefix, then a smoke run of the
#      real program under Xvfb;
#   4. dist/telvaro-<version>-windows-x64.zip and dist/telvaro-<version>-x64.msi
#      (with the teacher's guide and the pupils' sheets, scripts/lib/handouts.sh),
#      the installer tested under Wine (scripts/lib/msi.sh): silent install, start
#      from its shortcut, install again, a rebuilt and a newer one over it, an
#      older one refused, silent removal.
#
#   bash scripts/windows.sh         all of it
#   bash scripts/windows.sh qt      only the Qt cache (step 1)
#
# Settings from the environment: TELVARO_QT_DIR (the Qt cache folder),
# BUILD_DIR (default build-windows/), DIST_DIR (default dist/), SCREENSHOT
# (default docs/screenshot-windows.png), JOBS (default: the usable cores).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ROOT/scripts/lib/cross_qt.sh"
source "$ROOT/scripts/lib/xvfb.sh"
source "$ROOT/scripts/lib/smoke.sh"
source "$ROOT/scripts/lib/licence_files.sh"
source "$ROOT/scripts/lib/handouts.sh"
QT_DIR=${TELVARO_QT_DIR:-$TELVARO_CACHE/qt6-mingw-$QT_VERSION}
BUILD_DIR=${BUILD_DIR:-$ROOT/build-windows}
SCREENSHOT=${SCREENSHOT:-$ROOT/docs/screenshot-windows.png}
# Set once the build is configured, from the project's version.
VERSION="" ZIP_NAME="" MSI_NAME="" TARBALL=""

# Wine's processes end with the script, however it ends.
stop_wine() { [ -z "${WINEPREFIX:-}" ] || wineserver -k 2>/dev/null || true; }
CLEANUP_HOOKS+=(stop_wine)
cleanup_at_exit

# Configures, builds and installs a static Qt for mingw-w64 (cross_qt's BUILD).
configure_qt() {
  local work=$1
  ensure_packages dpkg-dev xz-utils cmake ninja-build qt6-base-dev qt6-base-dev-tools \
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  # The cross toolchain lives in the cache, since Qt's own CMake files name it.
  cp "$ROOT/cmake/mingw-w64-x86_64.cmake" "$QT_DIR/mingw-w64-x86_64.cmake"
  (
    cd "$work/build"
    # Debian's source lacks the tablet header, so tablet events are off; the
    # rest is what a static Widgets program and its offscreen tests need. The
    # Direct2D plugin (a second copy of the Windows one) is left out, for the
    # minutes it costs a cold build, and with it the DirectWrite font database
    # it alone compiles, which the program never asks for (GDI's is the default).
    "$work/qtbase/configure" -prefix "$QT_DIR" \
      -xplatform win32-g++ -qt-host-path /usr \
      -release -static -static-runtime -nomake tests -nomake examples \
      -no-opengl -no-feature-vulkan -no-dbus -no-icu -no-pkg-config \
      -no-feature-sql -no-feature-network -no-feature-printsupport \
      -no-feature-concurrent -no-feature-xml -no-feature-tabletevent \
      -no-feature-direct2d -no-feature-directwrite3 $QT_UNUSED_FEATURES \
      -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre \
      -- -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$QT_DIR/mingw-w64-x86_64.cmake" \
      -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    cmake --build . --parallel "$JOBS"
    cmake --install .
  )
}
build_qt() { cross_qt Windows "$QT_DIR" configure_qt; }

# Telvaro and its tests, cross-built against the cached Qt (the preset
# "windows", whose toolchain finds this QT_DIR); ctest runs each test program
# under Wine.
build_telvaro() {
  say "Telvaro for Windows: building in $BUILD_DIR"
  TELVARO_QT_DIR=$QT_DIR cmake -S "$ROOT" --preset windows -B "$BUILD_DIR"
  cmake --build "$BUILD_DIR" --parallel "$JOBS"
  VERSION=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD_DIR/CMakeCache.txt")
  [ -n "$VERSION" ] && [ "$VERSION" = "$(project_version)" ] ||
    die "The build's version \"$VERSION\" is not the project's, $(project_version)."
  ZIP_NAME=telvaro-$VERSION-windows-x64.zip
  MSI_NAME=telvaro-$VERSION-x64.msi
  TARBALL=telvaro-$VERSION.tar.gz
}

# The private Wine prefix the tests' session makes afresh (never the user's own,
# tests/windows/wine_session.sh), with the same settings for what follows them.
prepare_wine() {
  source "$ROOT/tests/windows/wine_session.sh"
  wine_settings "$BUILD_DIR/wine-prefix"
}

# The real program draws through GDI, which finds faces by the names Windows
# gives them: the system's font substitutes name Liberation Sans, Serif and Mono
# as Arial, Times New Roman and Courier New, so that the program under Wine looks
# as it does on Windows. (Not before the tests: with a monospaced face in the
# fonts folder, Qt's offscreen fallback for a missing face picks it.)
windows_font_names() {
  local substitutes='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' face
  cp /usr/share/fonts/truetype/liberation/LiberationMono-*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  for face in 'Arial=Liberation Sans' 'Times New Roman=Liberation Serif' 'Courier New=Liberation Mono'; do
    wine reg add "$substitutes" /v "${face%%=*}" /d "${face#*=}" /f >/dev/null
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${face%%=*}" /d "${face#*=}" /f >/dev/null
  done
  wineserver -w
}

# The main window's layout table, by which the smoke run clicks and crops the
# program: written by the Windows build's own tool, offscreen, as the tests run.
write_layout_table() {
  LAYOUT_TABLE=$BUILD_DIR/main_window_layout.tsv
  rm -f "$LAYOUT_TABLE"
  WINEQT_QPA_PLATFORM=offscreen WINEQT_QPA_FONTDIR='C:\windows\Fonts' \
    wine "$BUILD_DIR/bin/main_window_layout.exe" "$(winepath -w "$LAYOUT_TABLE")"
  [ -s "$LAYOUT_TABLE" ] || die "The Windows program wrote no layout table."
}

run_tests() {
  local started
  started=$(date +%s)
  say "Telvaro for Windows: every test under Wine"
  (cd "$BUILD_DIR" && ctest --output-on-failure --timeout 300 -j "$JOBS")
  say "Telvaro for Windows: tests passed in $(seconds_since "$started") s"
}

# The real program from the unpacked zip under Wine's own window system, as a
# learner starts it (scripts/lib/smoke.sh): titled "Телваро", Enter starts a
# run, the toolbar's first button opens TELVARO.HLP from beside the program.
# Saves docs/screenshot-windows.png a few seconds into the run.
smoke_run_windows() {
  local work=$1
  # A folder name with blanks, started from another folder. (Not a Cyrillic
  # name: Wine reads Linux file names in the Linux locale, and a Russian one
  # need not be installed here.)
  local unpacked="$work/School/Telvaro $VERSION"
  say "Telvaro for Windows: smoke run of TELVARO.EXE"
  start_openbox "$work"
  mkdir -p "$unpacked"
  (cd "$unpacked" && cmake -E tar xf "$DIST_DIR/$ZIP_NAME")
  # Wine names the window's class after the program. Its help window is any
  # other of that class. A Russian locale, as in a classroom: decimal commas in
  # the readouts.
  smoke_run Windows "$work" '^telvaro\.exe$' "" "$SCREENSHOT" \
    env LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 wine "$unpacked/TELVARO.EXE"
  say "Telvaro for Windows: the run moved $SMOKE_MOVED pixels of the scene; saved $SCREENSHOT"
  say "Telvaro for Windows: TELVARO.HLP opened from beside the program, titled «$SMOKE_HELP_TITLE»"
  wineserver -k
}

# What the zip and the installer carry is what the build installs (component
# windows, packaging/windows/CMakeLists.txt): one static program file, the two
# help files beside it, and the files of packaging/shipped.txt, which are made
# here first into the build's shipped/: a Russian read-me, the licences
# (Telvaro's GPL-3, Qt's LGPL-3) and where the sources are, the texts with
# Windows line ends; THIRD-PARTY.TXT lists every other part built into
# TELVARO.EXE, generated from the Qt build and checked against the program
# (scripts/third_party.sh), and the program's own source comes with it. The
# teacher's guide and the pupils' sheets (HTML and PDF) are built beside them.
stage_files() {
  local stage=$1 shipped=$BUILD_DIR/shipped licences=$BUILD_DIR/licences file
  mkdir -p "$shipped"
  # From the unstripped program, whose symbols the check reads.
  licence_files windows "$licences" "$QT_DIR" "$BUILD_DIR/bin/TELVARO.EXE"
  # The texts with a byte-order mark, so that Notepad reads them as UTF-8.
  { printf '\xef\xbb\xbf'; sed 's/$/\r/' "$BUILD_DIR/windows-texts/README.TXT"; } >"$shipped/README.TXT"
  for file in SOURCES.TXT THIRD-PARTY.TXT; do
    { printf '\xef\xbb\xbf'; sed 's/$/\r/' "$licences/$file"; } >"$shipped/$file"
  done
  for file in LICENSE.TXT LGPL-3.TXT; do
    sed 's/$/\r/' "$licences/$file" >"$shipped/$file"
  done
  cp "$licences/$TARBALL" "$shipped/"
  build_handouts "$BUILD_DIR/handouts-host"
  rm -rf "$stage"
  cmake --install "$BUILD_DIR" --component windows --prefix "$stage" >/dev/null
  x86_64-w64-mingw32-strip "$stage/TELVARO.EXE"
  # The texts show the project's version.
  head -n1 "$stage/README.TXT" | grep -Fq "Телваро $VERSION:" || die "README.TXT is not of $VERSION"
  head -n1 "$stage/SOURCES.TXT" | grep -Fq "Telvaro $VERSION for Windows" ||
    die "SOURCES.TXT is not of $VERSION"
}

# The zip a teacher copies to a school machine without administrator rights:
# every staged file.
package() {
  local work=$1 stage=$1/stage
  say "Telvaro for Windows: packing $DIST_DIR/$ZIP_NAME"
  stage_files "$stage"
  mkdir -p "$DIST_DIR"
  rm -f "$DIST_DIR/$ZIP_NAME"
  (cd "$stage" && find . -type f | sed 's,^\./,,' | LC_ALL=C sort >"$work/zip-files" &&
    cmake -E tar cf "$DIST_DIR/$ZIP_NAME" --format=zip --files-from="$work/zip-files")
  say "Telvaro for Windows: $(du -h "$DIST_DIR/$ZIP_NAME" | cut -f1) in $DIST_DIR/$ZIP_NAME"
}

source "$ROOT/scripts/lib/msi.sh"

main() {
  local what=${1:-all}
  case "$what" in
    qt) build_qt; return ;;
    all) ;;
    *) echo "usage: $0 [qt]" >&2; exit 2 ;;
  esac
  ensure_packages cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
    wine wine64 fonts-wine fonts-liberation xvfb x11-utils xdotool imagemagick openbox \
    wixl msitools binutils
  build_qt
  build_telvaro
  local work
  work=$(mktemp -d "${TMPDIR:-/tmp}/telvaro-windows.XXXXXX")
  CLEANUP+=("$work")
  # Notepad and the real program need a display; the tests themselves run offscreen.
  start_xvfb "$work"
  prepare_wine
  run_tests
  write_layout_table
  package "$work"
  make_msi "$work/stage" "$DIST_DIR/$MSI_NAME"
  windows_font_names
  smoke_run_windows "$work"
  test_msi "$work"
}

main "$@"
