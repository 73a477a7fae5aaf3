#!/usr/bin/env bash
# Checks that every artefact of a release carries what it must beside the
# program: the GPL (LICENSE.TXT), Qt's LGPL (LGPL-3.TXT) where Qt is linked
# statically, THIRD-PARTY.TXT, SOURCES.TXT and the program's own source
# telvaro-<version>.tar.gz (a real archive of the source tree), and the
# teacher's guide and the pupils' sheets as HTML and PDF (scripts/lib/handouts.sh
# names them). The Debian package carries the GPL as Debian does, in its
# copyright file naming /usr/share/common-licenses/GPL-3, and links Qt as a
# shared library.
#
#   bash scripts/check_artefacts.sh [ARTEFACT...]
#
# An ARTEFACT is a .zip, an .msi, a .deb, an .rpm, the portable program's
# -linux-x86_64.tar.gz, a folder of the browser build or the release's
# -teachers.zip (the guide and the sheets alone);
# without any, everything of these kinds in dist/. Other files are passed over.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ROOT/scripts/lib/packages.sh"
source "$ROOT/scripts/lib/version.sh"
source "$ROOT/scripts/lib/handouts.sh"
VERSION=$(project_version)
TARBALL=telvaro-$VERSION.tar.gz

ensure_packages msitools dpkg unzip tar gzip rpm cpio
mapfile -t HANDOUTS < <(handout_files)

work=$(mktemp -d "${TMPDIR:-/tmp}/telvaro-artefacts.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0 checked=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# check_folder NAME FOLDER FILE...: FOLDER holds each FILE, and the tarball is
# the source.
check_folder() {
  local name=$1 folder=$2 file
  shift 2
  for file in "$@"; do
    [ -s "$folder/$file" ] || fail "$name has no $file"
  done
  if [ -s "$folder/$TARBALL" ]; then
    tar -tzf "$folder/$TARBALL" >"$work/list" || fail "$name: $TARBALL is no tar.gz"
    grep -qx "telvaro-$VERSION/CMakeLists.txt" "$work/list" ||
      fail "$name: $TARBALL is not the program's source"
  fi
  if [ -s "$folder/THIRD-PARTY.TXT" ] && [ -s "$folder/LGPL-3.TXT" ]; then
    # A static Qt's parts: generated, one block a part, Qt's own first.
    grep -q 'GNU Lesser General Public License' "$folder/THIRD-PARTY.TXT" ||
      fail "$name: THIRD-PARTY.TXT does not name Qt's licence"
    [ "$(grep -c '^\[[a-z0-9_.-]*\]' "$folder/THIRD-PARTY.TXT")" -ge 5 ] ||
      fail "$name: THIRD-PARTY.TXT lists hardly any part"
  fi
  # The guide and the sheets: pages in UTF-8 and PDFs, wherever they are named.
  for file in "$@"; do
    case "$file" in
      *.html) [ ! -s "$folder/$file" ] || grep -q '<meta charset="utf-8">' "$folder/$file" ||
        fail "$name: $file is no UTF-8 page" ;;
      *.pdf) [ ! -s "$folder/$file" ] || [ "$(head -c 5 "$folder/$file")" = "%PDF-" ] ||
        fail "$name: $file is no PDF" ;;
    esac
  done
  if [ -s "$folder/SOURCES.TXT" ]; then
    grep -Fq "$TARBALL" "$folder/SOURCES.TXT" || fail "$name: SOURCES.TXT does not name $TARBALL"
  fi
  checked=$((checked + 1))
}

STATIC=(LICENSE.TXT LGPL-3.TXT THIRD-PARTY.TXT SOURCES.TXT "$TARBALL" "${HANDOUTS[@]}")

check() {
  local artefact=$1 name into
  name=$(basename "$artefact")
  into=$work/$checked-$name
  mkdir -p "$into"
  case "$name" in
    *-teachers.zip)
      unzip -q "$artefact" -d "$into"
      check_folder "$name" "$into/${name%.zip}" "${HANDOUTS[@]}" ;;
    *.zip)
      unzip -q "$artefact" -d "$into"
      # The browser's zip holds its folder; the Windows zip the files themselves.
      if [ -d "$into/${name%.zip}" ]; then into=$into/${name%.zip}; fi
      check_folder "$name" "$into" "${STATIC[@]}" ;;
    *.msi)
      (cd "$into" && msiextract "$artefact" >/dev/null)
      check_folder "$name" "$(dirname "$(find "$into" -name TELVARO.EXE | head -n1)")" "${STATIC[@]}" ;;
    *.deb)
      dpkg-deb -x "$artefact" "$into"
      # The portable program's package has a name of its own.
      local doc
      doc=$into/usr/share/doc/$(dpkg-deb -f "$artefact" Package)
      check_folder "$name" "$doc" copyright THIRD-PARTY.TXT SOURCES.TXT "$TARBALL" "${HANDOUTS[@]}"
      grep -q '/usr/share/common-licenses/GPL-3' "$doc/copyright" ||
        fail "$name: the copyright file does not name the GPL-3 text" ;;
    *.rpm)
      (cd "$into" && rpm2cpio "$artefact" | cpio -idm --quiet)
      check_folder "$name" "$into/usr/share/doc/telvaro" THIRD-PARTY.TXT SOURCES.TXT "$TARBALL" "${HANDOUTS[@]}"
      check_folder "$name" "$into/usr/share/licenses/telvaro" LICENSE.TXT LGPL-3.TXT ;;
    *-linux-x86_64.tar.gz)
      # The portable program's folder.
      tar -xzf "$artefact" -C "$into"
      check_folder "$name" "$into/${name%.tar.gz}" "${STATIC[@]}" ;;
    *)
      if [ -d "$artefact" ] && [ -f "$artefact/index.html" ]; then
        check_folder "$name" "$artefact" "${STATIC[@]}"
        # The page's licence line links each of the licence files, and the
        # guide beside it.
        local file
        for file in LICENSE.TXT LGPL-3.TXT THIRD-PARTY.TXT SOURCES.TXT "$TARBALL" teachers.ru.html; do
          grep -Fq "href=\"$file\"" "$artefact/index.html" || fail "$name: the page does not link $file"
        done
      fi ;;
  esac
}

artefacts=("$@")
if [ ${#artefacts[@]} -eq 0 ]; then
  shopt -s nullglob
  artefacts=("$ROOT"/dist/*)
fi
for artefact in "${artefacts[@]}"; do
  [ -e "$artefact" ] || { fail "no $artefact"; continue; }
  check "$(realpath "$artefact")"
done
[ "$checked" -gt 0 ] || fail "no artefact to check"
[ "$failed" -eq 0 ] || exit 1
echo "== Every artefact ($checked) holds its licences, THIRD-PARTY.TXT, SOURCES.TXT, $TARBALL" \
  "and the guide and the sheets (${#HANDOUTS[@]} files)"
