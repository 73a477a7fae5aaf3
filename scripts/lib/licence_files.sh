#!/usr/bin/env bash
# The licence files that go into every archive, installer and folder of a
# release, beside the program. Sourced by the builds that pack them (the
# Windows, browser and portable ones, and the Debian package for its source);
# sources cross_qt.sh for Debian's Qt source and the versions.
#
# Reads the source tree it lies in (LICENSE, packaging/qt-patches/wasm, its
# git HEAD), /usr/share/common-licenses/LGPL-3, QT_PREFIX's QtCore headers and
# Debian's Qt source download (qt_source.sh); passes TELVARO_BUILD_ROOT on to
# scripts/third_party.sh. Sets what cross_qt.sh sets and defines:
#
#   source_tarball ROOT OUT
#       the program's source, telvaro-<version>.tar.gz, into OUT
#   licence_files TARGET DEST QT_PREFIX PROGRAM
#       writes into DEST: LICENSE.TXT (Telvaro's GPL-3), LGPL-3.TXT (Qt's
#       licence), THIRD-PARTY.TXT (scripts/third_party.sh, checked against
#       PROGRAM), SOURCES.TXT (where the sources are) and
#       telvaro-<version>.tar.gz (the source of the commit checked out), with
#       Unix line ends. TARGET: windows, web or portable. DEST is the build
#       folder's shipped/, which the install takes them from
#       (packaging/shipped.txt names what each artefact carries).
source "$(dirname "${BASH_SOURCE[0]}")/cross_qt.sh"

# The source as git archive makes it of HEAD (the release's own tarball is the
# same); from a tree that is no git checkout, the tree itself.
source_tarball() { # ROOT OUT
  local root=$1 out=$2 version
  version=$(project_version)
  if git -C "$root" rev-parse --verify -q HEAD >/dev/null 2>&1; then
    git -C "$root" archive --format=tar.gz --prefix="telvaro-$version/" -o "$out" HEAD
  else
    tar -C "$root" --exclude='./build*' --exclude=./dist --exclude=./tests/web/node_modules \
      --transform "s,^\.,telvaro-$version," --sort=name --owner=0 --group=0 -czf "$out" .
  fi
}

licence_files() {
  local target=$1 dest=$2 prefix=$3 program=$4 root version qt_version qt_dir dsc qt_package files where patches=""
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  version=$(project_version)
  ensure_packages git
  mkdir -p "$dest"
  cp "$root/LICENSE" "$dest/LICENSE.TXT"
  cp /usr/share/common-licenses/LGPL-3 "$dest/LGPL-3.TXT"
  bash "$root/scripts/third_party.sh" "$target" "$prefix" "$program" "$dest/THIRD-PARTY.TXT"
  source_tarball "$root" "$dest/telvaro-$version.tar.gz"
  qt_version=$(sed -n 's/^#define QT_VERSION_STR "\(.*\)"/\1/p' "$prefix"/include/QtCore/*.h | head -n1)
  qt_dir=$(qt_source_download)
  dsc=$(ls "$qt_dir"/qt6-base_*.dsc)
  qt_package="qt6-base $(sed -n 's/^Version: //p' "$dsc")"
  files=$(cd "$qt_dir" && ls qt6-base_* | sed 's/^/    /')
  case "$target" in
    windows) where="TELVARO.EXE" ;;
    web) where="TELVARO.wasm"
      patches=$(cd "$root/packaging/qt-patches/wasm" 2>/dev/null && ls ./*.patch 2>/dev/null | sed 's,^\./,    packaging/qt-patches/wasm/,') || true ;;
    *) where=$(basename "$program") ;;
  esac
  {
    printf 'Telvaro %s %s: licences and sources\n\n' "$version" \
      "$(case "$target" in windows) echo "for Windows" ;; web) echo "for the browser" ;; *) echo "for Linux" ;; esac)"
    cat <<EOF
Telvaro is free software: you can redistribute it and/or modify it under
the terms of the GNU General Public License as published by the Free
Software Foundation, either version 3 of the License, or (at your option)
any later version. The licence is in LICENSE.TXT. Telvaro comes with
ABSOLUTELY NO WARRANTY.

$where contains Qt $qt_version (Qt Base), linked statically, which is used
under the GNU Lesser General Public License version 3 (LGPL-3.TXT); the
LGPL adds permissions to the GNU GPL version 3, whose text is LICENSE.TXT.
Every other part built into it is named in THIRD-PARTY.TXT with its
version, licence and notice.

Telvaro's own source is telvaro-$version.tar.gz, which comes with this
file. Its scripts build this Qt from the files below and Telvaro against
it, so that the program can be rebuilt, with a changed Qt as well.

The Qt source is Debian's source package $qt_package (Debian 12):
$files
Every release of Telvaro carries these files beside its programs; Debian's
archive has them too (on Debian 12: apt-get source $(echo "$qt_package" | tr ' ' '=')).
EOF
    if [ -n "$patches" ]; then
      printf '%s\n%s\n' "For the browser, Qt is built with these changes of ours, applied in name order, from telvaro-$version.tar.gz:" "$patches"
    fi
    if [ "$target" = portable ]; then
      printf '%s\n' "For Linux, Qt is built from them unchanged, in a Debian 11 root, with the options" \
        "and flags of configure_qt in scripts/portable.sh of telvaro-$version.tar.gz."
    fi
    cat <<EOF


Телваро $version: лицензии и исходные тексты

Телваро — свободная программа: её можно распространять и изменять на
условиях лицензии GNU GPL версии 3 или любой более поздней (LICENSE.TXT).
В $where статически собрана библиотека Qt под лицензией GNU LGPL
версии 3 (LGPL-3.TXT); остальные вошедшие в программу части других
авторов и их лицензии перечислены в THIRD-PARTY.TXT. Исходный текст
программы — файл telvaro-$version.tar.gz рядом с этим файлом; исходный
текст Qt — пакет исходных текстов Debian $qt_package (файлы названы
выше), он лежит в каждом выпуске программы рядом с установщиком и архивами.
EOF
  } >"$dest/SOURCES.TXT"
}
