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
#   own_folder DIR MARK...    empties DIR for a build of ours and marks it as one
#                             in the making; DIR must be missing, empty or ours
#                             (holding MARK, a finished build's stamp, or the
#                             mark of one in the making), else it is an error
#                             and DIR is left as it is
#
# TELVARO_QT_SOURCE_DIR moves the download.
QT_VERSION=${QT_VERSION:-6.4.2}
QT_SOURCE_DIR=${TELVARO_QT_SOURCE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/telvaro/qt6-base-source}

OWN_FOLDER_MARK=.telvaro-building

own_folder() {
  local dir=$1 mark
  shift
  if [ -d "$dir" ] && [ -n "$(ls -A "$dir")" ]; then
    for mark in "$OWN_FOLDER_MARK" "$@"; do
      if [ -e "$dir/$mark" ]; then
        rm -rf "$dir"
        break
      fi
    done
    if [ -e "$dir" ]; then
      echo "$dir holds files that Telvaro's scripts did not put there (it has no $*):" >&2
      echo "it is left as it is. Empty or remove it yourself, or name another folder." >&2
      return 1
    fi
  elif [ -e "$dir" ] && [ ! -d "$dir" ]; then
    echo "$dir is not a folder; it is left as it is." >&2
    return 1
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
