#!/usr/bin/env bash
# Checks that every artefact of a release carries what it must beside the
# program: each file packaging/shipped.txt names for it (the GPL, LICENSE.TXT,
# and Qt's LGPL, LGPL-3.TXT, where Qt is linked statically, THIRD-PARTY.TXT,
# SOURCES.TXT, the program's own source telvaro-<version>.tar.gz, a real
# archive of the source tree, and the read-me), and the teacher's guide and the
# pupils' sheets as HTML and PDF (scripts/lib/handouts.sh names them). The
# Debian package carries the GPL as Debian does, in its copyright file naming
# /usr/share/common-licenses/GPL-3, and links Qt as a shared library.
#
# The Linux programs in them must load no library from their own folder (no
# RUNPATH or RPATH with $ORIGIN); the portable program, which holds a static
# Qt, must be fortified (calls of glibc's checked __*_chk functions; its small
# launcher may have no call that needs one); and the
# licence folder About names (usr/lib/telvaro/licence-folder, else the one
# built in) must be where the artefact puts its licence texts; an RPM marks
# them %license, which rpm --excludedocs keeps.
#
#   bash scripts/check_artefacts.sh [ARTEFACT...]
#   bash scripts/check_artefacts.sh --program PROGRAM...   programs with a static Qt alone
#
# An ARTEFACT is a .zip, an .msi, a .deb, an .rpm, the portable program's
# -linux-x86_64.tar.gz, a folder of the browser build or the release's
# -teachers.zip (the guide and the sheets alone);
# without any, everything of these kinds in dist/. Other files are passed over.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ROOT/scripts/lib/common.sh"
source "$ROOT/scripts/lib/packages.sh"
source "$ROOT/scripts/lib/version.sh"
source "$ROOT/scripts/lib/handouts.sh"
source "$ROOT/scripts/lib/shipped.sh"
VERSION=$(project_version)
TARBALL=telvaro-$VERSION.tar.gz

ensure_packages msitools dpkg unzip tar gzip rpm cpio binutils
mapfile -t HANDOUTS < <(handout_files)

work=$(mktemp -d "${TMPDIR:-/tmp}/telvaro-artefacts.XXXXXX")
trap 'rm -rf "$work"' EXIT
checked=0
# Every fault is reported before the check ends (fault, end_on_faults).

# check_folder NAME FOLDER FILE...: FOLDER holds each FILE (or, with COMPRESSED
# set, as a Debian package may, FILE.gz), and the tarball is the source.
check_folder() {
  local name=$1 folder=$2 file
  shift 2
  for file in "$@"; do
    [ -s "$folder/$file" ] || { [ -n "${COMPRESSED:-}" ] && [ -s "$folder/$file.gz" ]; } || fault "$name has no $file"
  done
  if [ -s "$folder/$TARBALL" ]; then
    tar -tzf "$folder/$TARBALL" >"$work/list" || fault "$name: $TARBALL is no tar.gz"
    grep -qx "telvaro-$VERSION/CMakeLists.txt" "$work/list" ||
      fault "$name: $TARBALL is not the program's source"
  fi
  if [ -s "$folder/THIRD-PARTY.TXT" ] && [ -s "$folder/LGPL-3.TXT" ]; then
    # A static Qt's parts: generated, one block a part, Qt's own first.
    grep -q 'GNU Lesser General Public License' "$folder/THIRD-PARTY.TXT" ||
      fault "$name: THIRD-PARTY.TXT does not name Qt's licence"
    [ "$(grep -c '^\[[a-z0-9_.-]*\]' "$folder/THIRD-PARTY.TXT")" -ge 5 ] ||
      fault "$name: THIRD-PARTY.TXT lists hardly any part"
  fi
  # The guide and the sheets: pages in UTF-8 and PDFs, wherever they are named.
  for file in "$@"; do
    case "$file" in
      *.html) [ ! -s "$folder/$file" ] || grep -q '<meta charset="utf-8">' "$folder/$file" ||
        fault "$name: $file is no UTF-8 page" ;;
      *.pdf) [ ! -s "$folder/$file" ] || [ "$(head -c 5 "$folder/$file")" = "%PDF-" ] ||
        fault "$name: $file is no PDF" ;;
    esac
  done
  if [ -s "$folder/SOURCES.TXT" ]; then
    grep -Fq "$TARBALL" "$folder/SOURCES.TXT" || fault "$name: SOURCES.TXT does not name $TARBALL"
  fi
  checked=$((checked + 1))
}

# shipped ARTEFACT [KIND]: what packaging/shipped.txt names for ARTEFACT, into
# the array SHIPPED.
shipped() { mapfile -t SHIPPED < <(shipped_files "$@"); }

# check_program NAME FILE [fortified]: an ELF program that searches no library
# beside itself, and, asked, calls glibc's checked functions.
check_program() {
  local name=$1 file=$2 paths
  paths=$(objdump -p "$file" 2>/dev/null | awk '$1 == "RUNPATH" || $1 == "RPATH" { print $2 }')
  case "$paths" in
    *'$ORIGIN'* | *'${ORIGIN}'*) fault "$name: $(basename "$file") looks for libraries in its own folder ($paths)" ;;
  esac
  if [ "${3:-}" = fortified ] &&
    ! objdump -T "$file" | grep -Eo '\b__[a-z0-9_]+_chk\b' | grep -vqx '__stack_chk_fail'; then
    fault "$name: $(basename "$file") is not fortified (no __*_chk call)"
  fi
}

# check_licence_place NAME TREE FOLDER: the Linux program in TREE/FOLDER names
# the folder of TREE that holds its licence texts, as About shows it.
check_licence_place() {
  local name=$1 tree=$2 folder=$3 place
  if [ -f "$tree$folder/licence-folder" ]; then
    place=$(head -n1 "$tree$folder/licence-folder")
    [ -s "$tree$place/LICENSE.TXT" ] || [ -s "$tree$place/copyright" ] ||
      fault "$name: About names $place, which holds no licence text here"
  elif [ -s "$tree$folder/LICENSE.TXT" ]; then
    : # beside the program, as About says then
  else
    # The folder built in, which the Debian package keeps them in.
    place=$(strings -a -e l "$tree$folder/TELVARO" | sed -n 's|^: \(/.*\)\.$|\1|p' | head -n1)
    [ -n "$place" ] || fault "$name: TELVARO names no licence folder"
    [ -z "$place" ] || [ -s "$tree$place/copyright" ] || [ -s "$tree$place/LICENSE.TXT" ] ||
      fault "$name: About names $place, which holds no licence text here"
  fi
}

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
      if [ -d "$into/${name%.zip}" ]; then into=$into/${name%.zip}; shipped web; else shipped windows; fi
      check_folder "$name" "$into" "${SHIPPED[@]}" "${HANDOUTS[@]}" ;;
    *.msi)
      (cd "$into" && msiextract "$artefact" >/dev/null)
      shipped windows
      check_folder "$name" "$(dirname "$(find "$into" -name TELVARO.EXE | head -n1)")" "${SHIPPED[@]}" "${HANDOUTS[@]}" ;;
    *.deb)
      dpkg-deb -x "$artefact" "$into"
      # The portable program's package has a name of its own.
      local doc
      doc=$into/usr/share/doc/$(dpkg-deb -f "$artefact" Package)
      if [ "$(dpkg-deb -f "$artefact" Package)" = telvaro ]; then shipped deb; else shipped portable-deb; fi
      COMPRESSED=1 check_folder "$name" "$doc" copyright "${SHIPPED[@]}" "${HANDOUTS[@]}"
      grep -q '/usr/share/common-licenses/GPL-3' "$doc/copyright" ||
        fault "$name: the copyright file does not name the GPL-3 text"
      # Its source is named where it is, with no stand-in left.
      grep -q "^Source: $TARBALL in /usr/share/doc/$(dpkg-deb -f "$artefact" Package) " "$doc/copyright" ||
        fault "$name: the copyright file's Source is not $TARBALL beside it"
      ! grep -q '<[a-z]*>' "$doc/copyright" || fault "$name: the copyright file has a placeholder"
      local fortify=""
      [ "$(dpkg-deb -f "$artefact" Package)" = telvaro ] || fortify=fortified
      local program
      for program in "$into"/usr/lib/telvaro/TELVARO "$into"/usr/lib/telvaro/telvaro; do
        [ -f "$program" ] || continue
        if [ "$(basename "$program")" = TELVARO ]; then check_program "$name" "$program" $fortify
        else check_program "$name" "$program"; fi
      done
      check_licence_place "$name" "$into" /usr/lib/telvaro ;;
    *.rpm)
      (cd "$into" && rpm2cpio "$artefact" | cpio -idm --quiet)
      shipped rpm doc
      check_folder "$name" "$into/usr/share/doc/telvaro" "${SHIPPED[@]}" "${HANDOUTS[@]}"
      shipped rpm licence
      check_folder "$name" "$into/usr/share/licenses/telvaro" "${SHIPPED[@]}"
      # Read once: grep -q ending early would break rpm's pipe, and pipefail with it.
      local file marked
      marked=$(rpm -qpL "$artefact" 2>/dev/null)
      for file in "${SHIPPED[@]}"; do
        grep -qx "/usr/share/licenses/telvaro/$file" <<<"$marked" || fault "$name: $file is not marked %license"
      done
      check_program "$name" "$into/usr/lib/telvaro/TELVARO" fortified
      check_program "$name" "$into/usr/lib/telvaro/telvaro"
      check_licence_place "$name" "$into" /usr/lib/telvaro ;;
    *-linux-x86_64.tar.gz)
      # The portable program's folder.
      tar -xzf "$artefact" -C "$into"
      shipped tarball
      check_folder "$name" "$into/${name%.tar.gz}" "${SHIPPED[@]}" "${HANDOUTS[@]}"
      check_program "$name" "$into/${name%.tar.gz}/TELVARO" fortified
      check_program "$name" "$into/${name%.tar.gz}/telvaro"
      check_licence_place "$name" "$into/${name%.tar.gz}" "" ;;
    *)
      if [ -d "$artefact" ] && [ -f "$artefact/index.html" ]; then
        shipped web
        check_folder "$name" "$artefact" "${SHIPPED[@]}" "${HANDOUTS[@]}"
        # The page's licence line links every licence text of the folder (a
        # browser's user reaches them by it alone) and the guide, and no link
        # of the page leads out of the folder's files.
        local file
        for file in $(shipped_files web licence) teachers.ru.html; do
          grep -Fq "href=\"$file\"" "$artefact/index.html" || fault "$name: the page does not link $file"
        done
        for file in $(grep -o 'href="[^":#]*"' "$artefact/index.html" | sed 's/^href="//; s/"$//'); do
          [ -e "$artefact/$file" ] || fault "$name: the page links $file, which the folder does not hold"
        done
      fi ;;
  esac
}

if [ "${1:-}" = --program ]; then
  while [ $# -gt 0 ]; do
    [ "$1" = --program ] && [ $# -ge 2 ] || { echo "usage: $0 --program PROGRAM..." >&2; exit 2; }
    check_program "$(basename "$2")" "$2" fortified
    shift 2
  done
  end_on_faults
  echo "== The programs search no library beside them and are fortified"
  exit 0
fi

artefacts=("$@")
if [ ${#artefacts[@]} -eq 0 ]; then
  shopt -s nullglob
  artefacts=("$ROOT"/dist/*)
fi
for artefact in "${artefacts[@]}"; do
  [ -e "$artefact" ] || { fault "no $artefact"; continue; }
  check "$(realpath "$artefact")"
done
[ "$checked" -gt 0 ] || fault "no artefact to check"
end_on_faults
echo "== Every artefact ($checked) holds what packaging/shipped.txt names for it (its licences," \
  "THIRD-PARTY.TXT, SOURCES.TXT, $TARBALL) and the guide and the sheets (${#HANDOUTS[@]} files)"
