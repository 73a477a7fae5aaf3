#!/usr/bin/env bash
# Builds Telvaro for the browser (WebAssembly) on Debian 12 and tests it in
# headless Chromium and in Firefox ESR:
#   1. a static Qt for WebAssembly, built once from Debian's own Qt source (the
#      download the Windows build uses too) into a cache outside the source tree;
#   2. Telvaro and its test suites, cross-built with Debian's emscripten;
#   3. every suite run in Debian's Chromium and Firefox ESR, then a smoke test of
#      the real page and the page's test (four sizes, touch, from a file) in
#      both, and a test of it through its accessibility tree;
#   4. dist/telvaro-VERSION-web/ and dist/telvaro-VERSION-web.zip: the page, the
#      program's .js and .wasm, Qt's loader, the icons, telvaro.html (the whole
#      program in one page for opening from a file), the licence files and the
#      source (scripts/lib/licence_files.sh), the teacher's guide and the
#      pupils' sheets as HTML and PDF (scripts/lib/handouts.sh).
#
#   bash scripts/web.sh          all of it
#   bash scripts/web.sh qt       only the Qt cache (step 1)
#   bash scripts/web.sh serve    serves the built folder on 127.0.0.1 and prints
#                                the address (PORT, default 8080)
#
# Settings from the environment: TELVARO_WEB_QT_DIR (the Qt cache folder),
# BUILD_DIR (default build-web/), DIST_DIR (default dist/), SCREENSHOT (default
# docs/screenshot-web.png), JOBS (default: the usable cores), CHROMIUM
# (the browser, default the chromium found on PATH), TELVARO_LAYOUT_TABLE (the
# main window's layout table the page's tests click by, default the one of the
# native build in build/, which is made when missing).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ROOT/scripts/lib/cross_qt.sh"
source "$ROOT/scripts/lib/licence_files.sh"
source "$ROOT/scripts/lib/handouts.sh"
QT_DIR=${TELVARO_WEB_QT_DIR:-$TELVARO_CACHE/qt6-wasm-$QT_VERSION}
BUILD_DIR=${BUILD_DIR:-$ROOT/build-web}
# A release writes its screenshot outside the source tree.
SCREENSHOT=${SCREENSHOT:-$ROOT/docs/screenshot-web.png}
# Small mends to Qt's WebAssembly plugin, applied in name order to Debian's
# source; they ship with the Qt source offer. The cache's stamp holds their
# digest with configure_qt's, so that a new or changed patch builds it again.
QT_PATCH_DIR=$ROOT/packaging/qt-patches/wasm
VERSION=$(project_version)
WEB_NAME=telvaro-$VERSION-web

cleanup_at_exit

# Debian's emscripten, laid out as Qt's CMake expects an SDK: EMSDK holds a
# .emscripten file naming the root, and the root holds the compiler wrappers
# and cmake/Modules. Links into /usr/share/emscripten and /usr/bin do it.
prepare_emscripten() {
  export EMSDK=$TELVARO_CACHE/emsdk-debian
  if [ ! -f "$EMSDK/.emscripten" ]; then
    local made entry
    mkdir -p "$TELVARO_CACHE"
    made=$(mktemp -d "$TELVARO_CACHE/emsdk.XXXXXX")
    mkdir -p "$made/upstream/emscripten"
    for entry in /usr/share/emscripten/*; do ln -s "$entry" "$made/upstream/emscripten/"; done
    for entry in /usr/bin/em*; do ln -sf "$entry" "$made/upstream/emscripten/"; done
    printf "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'\n" >"$made/.emscripten"
    rm -rf "$EMSDK"
    mv "$made" "$EMSDK"
  fi
  # Debian's emscripten finds its JavaScript parts where Debian's Node.js looks;
  # another Node.js needs to be told.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
}

# Configures, builds and installs a static Qt for WebAssembly (cross_qt's BUILD).
configure_qt() {
  local work=$1
  (
    cd "$work/build"
    # Only what the program and its tests use: Core, Gui, Widgets and Test,
    # single-threaded, no network, SQL, printing, XML or D-Bus.
    "$work/qtbase/configure" -prefix "$QT_DIR" \
      -platform wasm-emscripten -qt-host-path /usr \
      -release -static -nomake tests -nomake examples \
      -no-feature-thread -no-dbus \
      -no-feature-sql -no-feature-network -no-feature-printsupport \
      -no-feature-concurrent -no-feature-xml $QT_UNUSED_FEATURES \
      -- -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
      -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    cmake --build . --parallel "$JOBS"
    cmake --install .
  )
}
build_qt() { cross_qt WebAssembly "$QT_DIR" configure_qt "$QT_PATCH_DIR"; }

build_telvaro() {
  local started
  started=$(date +%s)
  say "Telvaro for the browser: building in $BUILD_DIR"
  # The preset "web", whose toolchain finds this QT_DIR.
  TELVARO_WEB_QT_DIR=$QT_DIR cmake -S "$ROOT" --preset web -B "$BUILD_DIR"
  cmake --build "$BUILD_DIR" --parallel "$JOBS"
  say "Telvaro for the browser: built in $(seconds_since "$started") s"
}

# The build's tests, as its test preset chooses them: the test driver, puppeteer-core as the
# lock file has it, driving Debian's Chromium (it downloads no browser of its
# own), installed by npm ci in tests/web; then every suite in headless
# Chromium, then in Firefox ESR on a virtual X display.
run_suites() {
  local started
  started=$(date +%s)
  say "Telvaro for the browser: every test suite in headless Chromium, then in Firefox ESR"
  ctest --test-dir "$BUILD_DIR" -L '^browser$' --output-on-failure --verbose
  say "Telvaro for the browser: suites passed in both in $(seconds_since "$started") s"
}

package() {
  local folder=$DIST_DIR/$WEB_NAME
  say "Telvaro for the browser: $folder and $WEB_NAME.zip"
  rm -rf "$folder" "$DIST_DIR/$WEB_NAME.zip"
  # The licences, every other part's notice (checked against the program's
  # symbol map) and the sources, which the page's licence line links; the
  # teacher's guide and the sheets, which the same line links first. The
  # folder is what the build installs with them (packaging/web/).
  licence_files web "$BUILD_DIR/shipped" "$QT_DIR" "$BUILD_DIR/bin/TELVARO.wasm"
  build_handouts "$BUILD_DIR/handouts-host"
  cmake --install "$BUILD_DIR" --component web --prefix "$folder" >/dev/null
  (cd "$DIST_DIR" && cmake -E tar cf "$WEB_NAME.zip" --format=zip "$WEB_NAME")
  say "Telvaro for the browser: .wasm $(stat -c %s "$folder/TELVARO.wasm") bytes," \
    "$(gzip -9 -c "$folder/TELVARO.wasm" | wc -c) with gzip -9; zip $(du -h "$DIST_DIR/$WEB_NAME.zip" | cut -f1)"
}

# The page's tests click the main window by its layout table, which a native
# build writes (devtools/); the README's test command has made it by the time
# CI gets here. TELVARO_LAYOUT_TABLE names another; a missing table is made by
# a native build in its folder.
layout_table() {
  export TELVARO_LAYOUT_TABLE=${TELVARO_LAYOUT_TABLE:-$ROOT/build/main_window_layout.tsv}
  [ -s "$TELVARO_LAYOUT_TABLE" ] && return 0
  local native
  native=$(dirname "$TELVARO_LAYOUT_TABLE")
  say "The main window's layout table: a native build in $native"
  cmake -S "$ROOT" -B "$native" >/dev/null
  cmake --build "$native" --parallel "$JOBS" --target main_window_layout_table
  [ -s "$TELVARO_LAYOUT_TABLE" ] || die "No layout table at $TELVARO_LAYOUT_TABLE."
}

smoke_test() {
  layout_table
  say "Telvaro for the browser: smoke test of the page"
  node "$ROOT/tests/web/smoke.mjs" "$DIST_DIR/$WEB_NAME" "$SCREENSHOT"
  say "Telvaro for the browser: smoke test of the page in Firefox ESR"
  TELVARO_BROWSER=firefox node "$ROOT/tests/web/smoke.mjs" "$DIST_DIR/$WEB_NAME" "$BUILD_DIR/screenshot-web-firefox.png"
  say "Telvaro for the browser: the page at a projector's, a tablet's and a phone's sizes, by touch, from a file"
  node "$ROOT/tests/web/page.mjs" "$DIST_DIR/$WEB_NAME"
  say "Telvaro for the browser: the same in Firefox ESR"
  TELVARO_BROWSER=firefox node "$ROOT/tests/web/page.mjs" "$DIST_DIR/$WEB_NAME"
}

# The page as a screen reader has it: the mirror of the program's accessibility
# tree against the desktop's, and the program driven through it alone.
accessibility_test() {
  layout_table
  say "Telvaro for the browser: the page through its accessibility tree"
  node "$ROOT/tests/web/accessibility.mjs" "$DIST_DIR/$WEB_NAME"
}

serve() {
  local folder=$DIST_DIR/$WEB_NAME
  [ -f "$folder/index.html" ] || die "Nothing to serve yet: run bash scripts/web.sh first."
  exec node "$ROOT/tests/web/serve.mjs" "$folder" "${PORT:-8080}"
}

main() {
  local what=${1:-all}
  case "$what" in
    serve) serve ;;
    qt | all) ;;
    *) echo "usage: $0 [qt|serve]" >&2; exit 2 ;;
  esac
  # Debian's Node.js where none is installed; one from elsewhere serves too.
  command -v node >/dev/null || ensure_packages nodejs
  command -v npm >/dev/null || ensure_packages npm
  ensure_packages emscripten cmake ninja-build qt6-base-dev qt6-base-dev-tools dpkg-dev xz-utils patch \
    fonts-liberation fonts-liberation2 chromium python3 git
  # Firefox ESR runs the suites and the smoke test too, on a virtual X display.
  ensure_packages firefox-esr xvfb
  prepare_emscripten
  build_qt
  [ "$what" = qt ] && return 0
  build_telvaro
  run_suites
  package
  smoke_test
  accessibility_test
}

main "$@"
