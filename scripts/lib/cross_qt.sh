#!/usr/bin/env bash
# What the cross builds share (Windows, the browser, the portable Linux
# program): the run's output and clean-up, the caches' folders, Debian's Qt
# source, and the static Qt each of them builds once. Sources packages.sh and
# version.sh (QT_VERSION).
#
#   say TEXT...               one line of progress, "== TEXT"
#   seconds_since EPOCH       whole seconds since EPOCH (date +%s)
#   cleanup_at_exit           at exit, however the script ends: every process in
#                             CLEANUP_PIDS stopped and waited for, every function
#                             in CLEANUP_HOOKS called (unmounting, stopping Wine),
#                             every folder in CLEANUP removed, but never through
#                             a mount still under it
#
#   own_folder DIR STAMP...   empties DIR for a build of ours and marks it as one
#                             in the making; DIR must be missing, empty or ours
#                             (holding a mark of one in the making or a STAMP of
#                             a finished one) with nothing mounted under it, else
#                             it is an error and DIR is left as it is
#
#   qt_source_download        the files `apt-get source --download-only` gives
#                             (.dsc, upstream tarball, Debian's changes), into
#                             $QT_SOURCE_DIR once; prints that folder
#   qt_source_unpack DEST     unpacks them, Debian's patches applied, into DEST/qtbase
#
#   cross_qt LABEL DIR BUILD [PATCHES [WORK]]
#                             the static Qt for LABEL ("Windows", ...) in DIR,
#                             built once. DIR is reused while its stamp
#                             .telvaro-qt-complete holds the digest of the recipe:
#                             the BUILD function's text and QT_UNUSED_FEATURES (so
#                             the configure options) and, when a folder of PATCHES is named, its *.patch
#                             files; another option or patch, or a changed one,
#                             builds it again. Otherwise DIR is claimed
#                             with own_folder, Debian's source unpacked into WORK
#                             (default: a scratch folder) with the patches
#                             applied in name order, and BUILD WORK called to
#                             configure in WORK/build, build and install into DIR;
#                             then the stamp is written. Says what it did and how
#                             long the build took.
#
# TELVARO_QT_SOURCE_DIR moves the download; the caches live in TELVARO_CACHE.
# DIST_DIR (default dist/) and JOBS (default: the usable cores) are the cross
# builds' own settings.
# Sourced once: a second source (licence_files.sh after a command's own)
# would empty the clean-up lists.
[ -z "${TELVARO_CROSS_QT:-}" ] || return 0
TELVARO_CROSS_QT=sourced
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"
source "$(dirname "${BASH_SOURCE[0]}")/version.sh"

TELVARO_CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/telvaro
# Where every cross build writes its artefacts, and how many jobs it runs.
DIST_DIR=${DIST_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/dist}
JOBS=${JOBS:-$(nproc)}
QT_SOURCE_DIR=${TELVARO_QT_SOURCE_DIR:-$TELVARO_CACHE/qt6-base-source}
QT_STAMP_NAME=.telvaro-qt-complete
# Parts of Qt no build of the program uses, left out of every cross build for
# the minutes they cost a cold one: graphics view, PDF, ODF and Markdown.
QT_UNUSED_FEATURES="-no-feature-graphicsview -no-feature-pdf -no-feature-textodfwriter \
-no-feature-textmarkdownreader -no-feature-textmarkdownwriter"
# The mark of a folder in the making; .telvaro-made is what the portable
# build's caches were marked with before, kept for good.
OWN_FOLDER_MARK=.telvaro-building
OWN_FOLDER_MARKS=("$OWN_FOLDER_MARK" .telvaro-made)


CLEANUP=()
CLEANUP_PIDS=()
CLEANUP_HOOKS=()
cleanup() {
  local pid hook path
  for pid in "${CLEANUP_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${CLEANUP_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  for hook in "${CLEANUP_HOOKS[@]}"; do "$hook" || true; done
  for path in "${CLEANUP[@]}"; do
    # A bind mount is on the same file system as its source: never remove
    # through one that is still there.
    if findmnt -rno TARGET | grep -qF "$path/"; then
      echo "$path still has a mount under it; left in place" >&2
    else
      rm -rf --one-file-system "$path"
    fi
  done
}
cleanup_at_exit() {
  trap cleanup EXIT
  trap 'exit 130' INT TERM # cleans up on the way out
}

own_folder() {
  local dir=$1 mark ours=""
  shift
  if [ -e "$dir" ] && [ ! -d "$dir" ]; then
    echo "$dir is not a folder; it is left as it is." >&2
    return 1
  fi
  if [ -d "$dir" ] && [ -n "$(ls -A "$dir")" ]; then
    for mark in "${OWN_FOLDER_MARKS[@]}" "$@"; do
      [ -e "$dir/$mark" ] && ours=yes
    done
    if [ -z "$ours" ]; then
      echo "$dir holds files that Telvaro's scripts did not put there (it has no $*):" >&2
      echo "it is left as it is. Empty or remove it yourself, or name another folder." >&2
      return 1
    fi
    if findmnt -rno TARGET | grep -qF "$dir/"; then
      echo "Something is mounted under $dir; it is left as it is." >&2
      return 1
    fi
    rm -rf --one-file-system "$dir"
  fi
  mkdir -p "$dir"
  touch "$dir/$OWN_FOLDER_MARK"
}

qt_source_download() {
  local stamp=$QT_SOURCE_DIR/.telvaro-download-complete apt_dir version file
  if [ -f "$stamp" ]; then
    echo "$QT_SOURCE_DIR"
    return 0
  fi
  ensure_packages dpkg-dev xz-utils qt6-base-dev >&2
  version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
  case "$version" in
    "$QT_VERSION"+*) ;;
    *) echo "The host Qt is $version, not $QT_VERSION." >&2; return 1 ;;
  esac
  own_folder "$QT_SOURCE_DIR" "$(basename "$stamp")" || return 1
  # deb-src is enabled for this one download in a private apt configuration made
  # from the machine's own Debian entries; the system's sources stay as they are.
  apt_dir=$(mktemp -d "${TMPDIR:-/tmp}/telvaro-apt.XXXXXX")
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -e "$file" ] || continue
    grep -q 'debian-archive-keyring' "$file" || continue
    sed -E 's/^Types:[[:space:]]*deb[[:space:]]*$/Types: deb deb-src/' "$file" \
      >"$apt_dir/sources.list.d/$(basename "$file")"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -nE 's/^[[:space:]]*deb[[:space:]]+(.*)$/deb \1\ndeb-src \1/p' /etc/apt/sources.list \
      >"$apt_dir/sources.list.d/system.list"
  fi
  if [ -z "$(ls -A "$apt_dir/sources.list.d")" ]; then
    echo "No Debian entry in the apt sources to take Qt's source from." >&2
    rm -rf "$apt_dir"
    return 1
  fi
  local apt=(apt-get -q -o Dir::Etc::SourceList=/dev/null
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
  if ! "${apt[@]}" update >&2 ||
    ! (cd "$QT_SOURCE_DIR" && "${apt[@]}" source --download-only "qt6-base=$version" >&2); then
    rm -rf "$apt_dir" "$QT_SOURCE_DIR"
    return 1
  fi
  rm -rf "$apt_dir" "${QT_SOURCE_DIR:?}/$OWN_FOLDER_MARK"
  touch "$stamp"
  echo "$QT_SOURCE_DIR"
}

qt_source_unpack() {
  local dest=$1 source
  source=$(qt_source_download)
  mkdir -p "$dest"
  (cd "$dest" && dpkg-source -x "$source"/qt6-base_*.dsc qtbase >&2)
}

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
  own_folder "$dir" "$QT_STAMP_NAME" || return 1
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
