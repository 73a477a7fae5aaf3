#!/usr/bin/env bash
# The static Qt each cross build (Windows, the browser, the portable Linux
# program) builds once from Debian's Qt source, and the settings those builds
# share. Sourcing it again changes nothing (licence_files.sh sources it after
# the build's own source).
#
# Reads DIST_DIR and JOBS, and sets them when unset: where every cross build
# writes its artefacts (default dist/) and how many jobs it runs (default: the
# usable cores). Sets QT_STAMP_NAME and QT_UNUSED_FEATURES, and what
# common.sh, cleanup.sh, caches.sh and qt_source.sh set (QT_VERSION,
# TELVARO_CACHE, the clean-up lists among them). Defines:
#
#   qt_recipe_digest BUILD [PATCHES]
#                             the digest a cache's stamp holds, of its recipe
#   cross_qt LABEL DIR BUILD [PATCHES [WORK]]
#                             the static Qt for LABEL ("Windows", ...) in DIR,
#                             built once. DIR is reused while its stamp
#                             .telvaro-qt-complete holds the digest of the recipe:
#                             the BUILD function's text and QT_UNUSED_FEATURES (so
#                             the configure options) and, when a folder of PATCHES
#                             is named, its *.patch files; another option or
#                             patch, or a changed one, builds it again. Otherwise
#                             DIR is claimed with own_folder, Debian's source
#                             unpacked into WORK (default: a scratch folder, in
#                             CLEANUP) with the patches applied in name order, and
#                             BUILD WORK called to configure in WORK/build, build
#                             and install into DIR; then the stamp is written.
#                             Says what it did and how long the build took.
#
# Moving a BUILD function to another file keeps its digest only while its text
# stays the same: the digest is of `declare -f`, comments aside.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/cleanup.sh"
source "$(dirname "${BASH_SOURCE[0]}")/caches.sh"
source "$(dirname "${BASH_SOURCE[0]}")/qt_source.sh"

DIST_DIR=${DIST_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/dist}
JOBS=${JOBS:-$(nproc)}
QT_STAMP_NAME=.telvaro-qt-complete
# Parts of Qt no build of the program uses, left out of every cross build for
# the minutes they cost a cold one: graphics view, PDF, ODF and Markdown.
QT_UNUSED_FEATURES="-no-feature-graphicsview -no-feature-pdf -no-feature-textodfwriter \
-no-feature-textmarkdownreader -no-feature-textmarkdownwriter"

# The digest a Qt cache's stamp holds: of the function that configures and
# builds it and the features all leave out, then of each patch's name and
# text, in name order.
qt_recipe_digest() { # BUILD [PATCHES]
  local patch
  {
    declare -f "$1"
    printf '%s\n' "$QT_UNUSED_FEATURES"
    if [ -n "${2:-}" ]; then
      for patch in "$2"/*.patch; do
        [ -e "$patch" ] || continue
        printf '%s\n' "$(basename "$patch")"
        cat "$patch"
      done
    fi
  } | sha256sum | cut -d' ' -f1
}

cross_qt() {
  local label=$1 dir=$2 build=$3 patches=${4:-} work=${5:-} stamp=$2/$QT_STAMP_NAME digest started patch
  digest=$(qt_recipe_digest "$build" "$patches")
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$digest" ]; then
    say "Qt $QT_VERSION for $label: cached in $dir"
    return 0
  fi
  started=$(date +%s)
  say "Qt $QT_VERSION for $label: building into $dir (once; it takes a while)"
  # Only a cache of the scripts' own is emptied (one built by another recipe too).
  own_folder "$dir" "$QT_STAMP_NAME"
  if [ -z "$work" ]; then
    work=$(mktemp -d "${TMPDIR:-/tmp}/telvaro-qt.XXXXXX")
  else
    rm -rf --one-file-system "$work"
    mkdir -p "$work"
  fi
  CLEANUP+=("$work")
  qt_source_unpack "$work"
  if [ -n "$patches" ]; then
    for patch in "$patches"/*.patch; do
      [ -e "$patch" ] || continue
      say "Qt $QT_VERSION for $label: applying $(basename "$patch")"
      patch -d "$work/qtbase" -p1 --forward --batch <"$patch"
    done
  fi
  mkdir -p "$work/build"
  "$build" "$work"
  printf '%s\n' "$digest" >"$stamp"
  rm -f "$dir/$OWN_FOLDER_MARK"
  say "Qt $QT_VERSION for $label: built in $(seconds_since "$started") s, $(du -sh "$dir" | cut -f1)"
}
