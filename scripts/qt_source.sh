#!/usr/bin/env bash
# Debian's own source of the installed Qt (qt6-base), the one every cross build
# of Qt here starts from, downloaded once and kept beside the Qt caches. The
# same version as the host Qt, so that its moc, rcc and uic serve the cross
# builds. Needs packages.sh sourced first (for ensure_packages).
#
#   qt_source_download        the files `apt-get source --download-only` gives
#                             (.dsc, upstream tarball, Debian's changes), into
#                             $QT_SOURCE_DIR once; prints that folder
#   qt_source_unpack DEST     unpacks them, Debian's patches applied, into DEST/qtbase
#
# TELVARO_QT_SOURCE_DIR moves the download.
QT_VERSION=${QT_VERSION:-6.4.2}
QT_SOURCE_DIR=${TELVARO_QT_SOURCE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/telvaro/qt6-base-source}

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
  rm -rf "$QT_SOURCE_DIR"
  # deb-src is enabled for this one download in a private apt configuration made
  # from the machine's own Debian entries; the system's sources stay as they are.
  apt_dir=$(mktemp -d "${TMPDIR:-/tmp}/telvaro-apt.XXXXXX")
  mkdir -p "$QT_SOURCE_DIR" "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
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
  rm -rf "$apt_dir"
  touch "$stamp"
  echo "$QT_SOURCE_DIR"
}

qt_source_unpack() {
  local dest=$1 source
  source=$(qt_source_download)
  mkdir -p "$dest"
  (cd "$dest" && dpkg-source -x "$source"/qt6-base_*.dsc qtbase >&2)
}
