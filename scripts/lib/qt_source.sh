#!/usr/bin/env bash
# Debian's Qt source, which every static Qt of the cross builds starts from,
# downloaded once into the caches.
#
# Reads TELVARO_QT_SOURCE_DIR (moves the download), the machine's apt sources
# (its Debian entries) and the host's qt6-base-dev version. Sets QT_SOURCE_DIR
# (default TELVARO_CACHE/qt6-base-source) and what caches.sh and version.sh set
# (QT_VERSION among them). Defines:
#   qt_source_download   the files `apt-get source --download-only` gives (.dsc,
#                        upstream tarball, Debian's changes), into QT_SOURCE_DIR
#                        once; prints that folder
#   qt_source_unpack DEST   unpacks them, Debian's patches applied, into DEST/qtbase
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/caches.sh"
source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"
source "$(dirname "${BASH_SOURCE[0]}")/version.sh"

QT_SOURCE_DIR=${TELVARO_QT_SOURCE_DIR:-$TELVARO_CACHE/qt6-base-source}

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
    *) die "The host Qt is $version, not $QT_VERSION." ;;
  esac
  own_folder "$QT_SOURCE_DIR" "$(basename "$stamp")"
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
    rm -rf "$apt_dir"
    die "No Debian entry in the apt sources to take Qt's source from."
  fi
  local apt=(apt-get -q -o Dir::Etc::SourceList=/dev/null
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
  if ! "${apt[@]}" update >&2 ||
    ! (cd "$QT_SOURCE_DIR" && "${apt[@]}" source --download-only "qt6-base=$version" >&2); then
    rm -rf "$apt_dir" "$QT_SOURCE_DIR"
    die "apt-get could not download the source of qt6-base $version."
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
