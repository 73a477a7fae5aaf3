#!/usr/bin/env bash
# scripts/check_artefacts.sh on small artefacts made here: the portable
# tarball, the portable .deb, the RPM, the Windows zip and the browser's
# folder, each once as a release makes it and then with one fault, which the
# check must name: a program that looks for libraries in its own folder, a
# static-Qt program without fortified calls, a licence file the RPM does not
# mark %license, an About folder that is not the package's, a copyright file
# whose Source is a stand-in, a file that packaging/shipped.txt names for the
# artefact left out of it, and a page that does not link a licence text or
# links a file the folder lacks.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$ROOT/scripts/lib/packages.sh"
source "$ROOT/scripts/lib/version.sh"
source "$ROOT/scripts/lib/handouts.sh"
source "$ROOT/scripts/lib/shipped.sh"
ensure_packages gcc dpkg rpm binutils cmake
VERSION=$(project_version)
TARBALL=telvaro-$VERSION.tar.gz
scratch=$(mktemp -d "${TMPDIR:-/tmp}/telvaro-artefacts-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0

# Two programs: one whose sprintf into a fixed buffer is fortified, one built
# without; the same source.
printf '#include <stdio.h>\nint main(int c, char **v) { char b[16]; sprintf(b, "%%s", v[0]); puts(b); return c; }\n' \
  >"$scratch/program.c"
gcc -O2 -D_FORTIFY_SOURCE=2 "$scratch/program.c" -o "$scratch/fortified"
gcc -O0 -U_FORTIFY_SOURCE "$scratch/program.c" -o "$scratch/plain"
gcc -O0 -U_FORTIFY_SOURCE "$scratch/program.c" -Wl,-rpath,'$ORIGIN:$ORIGIN/../lib' -o "$scratch/origin"
mkdir -p "$scratch/src/telvaro-$VERSION"
touch "$scratch/src/telvaro-$VERSION/CMakeLists.txt"
tar -C "$scratch/src" -czf "$scratch/$TARBALL" "telvaro-$VERSION"

# The files packaging/shipped.txt names for ARTEFACT (of KIND alone, if given),
# as the builds write them (their content is checked elsewhere), but the one
# named LEFT_OUT.
shipped_into() { # ARTEFACT FOLDER [KIND]
  local file
  mkdir -p "$2"
  for file in $(shipped_files "$1" ${3:-}); do
    [ "$file" != "${LEFT_OUT:-}" ] || continue
    case "$file" in
      THIRD-PARTY.TXT)
        {
          echo "parts: GNU Lesser General Public License"
          for part in qtbase zlib freetype harfbuzz pcre2; do printf '[%s]\n' "$part"; done
        } >"$2/$file" ;;
      SOURCES.TXT) echo "Telvaro $VERSION for Linux: $TARBALL" >"$2/$file" ;;
      "$TARBALL") cp "$scratch/$TARBALL" "$2/" ;;
      *) echo "$file" >"$2/$file" ;;
    esac
  done
}

# The guide and the sheets, by their shipped names: a page's and a PDF's first
# bytes (what they show is checked elsewhere).
mapfile -t HANDOUTS < <(handout_files)
handouts() { # FOLDER
  local file
  for file in "${HANDOUTS[@]}"; do
    mkdir -p "$1/$(dirname "$file")"
    case "$file" in
      *.html) echo '<meta charset="utf-8">' >"$1/$file" ;;
      *.pdf) echo '%PDF-1.4' >"$1/$file" ;;
    esac
  done
}

# tarball FAULT: the portable folder, packed.
tarball() {
  local folder=$scratch/t/telvaro-$VERSION-linux-x86_64
  rm -rf "$scratch/t"
  [ "$1" != missing ] || local LEFT_OUT=README.TXT
  shipped_into tarball "$folder"
  handouts "$folder"
  cp "$scratch/fortified" "$folder/TELVARO"
  cp "$scratch/plain" "$folder/telvaro"
  case "$1" in
    origin) cp "$scratch/origin" "$folder/telvaro" ;;
    unfortified) cp "$scratch/plain" "$folder/TELVARO" ;;
  esac
  tar -C "$scratch/t" -czf "$scratch/telvaro-$VERSION-linux-x86_64.tar.gz" "telvaro-$VERSION-linux-x86_64"
  echo "$scratch/telvaro-$VERSION-linux-x86_64.tar.gz"
}

# deb FAULT: the portable .deb's files, its copyright and About's note.
deb() {
  local tree=$scratch/d doc=$scratch/d/usr/share/doc/telvaro-portable file
  rm -rf "$tree"
  mkdir -p "$tree/DEBIAN" "$tree/usr/lib/telvaro"
  [ "$1" != missing ] || local LEFT_OUT=LGPL-3.TXT
  shipped_into portable-deb "$doc"
  # Compressed, as the package has them.
  for file in LICENSE.TXT LGPL-3.TXT; do [ ! -f "$doc/$file" ] || gzip -9n "$doc/$file"; done
  handouts "$doc"
  cp "$scratch/fortified" "$tree/usr/lib/telvaro/TELVARO"
  cp "$scratch/plain" "$tree/usr/lib/telvaro/telvaro"
  printf 'Source: %s in /usr/share/doc/telvaro-portable of this package\nLicense: GPL-3+\n /usr/share/common-licenses/GPL-3\n' \
    "$TARBALL" >"$doc/copyright"
  echo /usr/share/doc/telvaro-portable >"$tree/usr/lib/telvaro/licence-folder"
  case "$1" in
    about) echo /usr/share/doc/telvaro >"$tree/usr/lib/telvaro/licence-folder" ;;
    source) sed -i "s|^Source: .*|Source: /usr/share/doc/telvaro/telvaro-<version>.tar.gz|" "$doc/copyright" ;;
  esac
  printf 'Package: telvaro-portable\nVersion: %s\nArchitecture: amd64\nMaintainer: T <t@example.org>\nDescription: test\n' \
    "$VERSION" >"$tree/DEBIAN/control"
  dpkg-deb --root-owner-group --build "$tree" "$scratch/telvaro-portable_${VERSION}_amd64.deb" >/dev/null
  echo "$scratch/telvaro-portable_${VERSION}_amd64.deb"
}

# rpm FAULT: the RPM's files, its licence files marked as its build file says.
rpm_package() {
  local tree=$scratch/r/tree marks file
  rm -rf "$scratch/r"
  [ "$1" != missing ] || local LEFT_OUT=SOURCES.TXT
  shipped_into rpm "$tree/usr/share/licenses/telvaro" licence
  shipped_into rpm "$tree/usr/share/doc/telvaro" doc
  mkdir -p "$tree/usr/lib/telvaro"
  handouts "$tree/usr/share/doc/telvaro"
  cp "$scratch/fortified" "$tree/usr/lib/telvaro/TELVARO"
  cp "$scratch/plain" "$tree/usr/lib/telvaro/telvaro"
  echo /usr/share/licenses/telvaro >"$tree/usr/lib/telvaro/licence-folder"
  marks=$(cd "$tree/usr/share/licenses/telvaro" && for file in *; do
    if [ "$1" = doc ] && [ "$file" = THIRD-PARTY.TXT ]; then echo "%doc /usr/share/licenses/telvaro/$file"
    else echo "%license /usr/share/licenses/telvaro/$file"; fi
  done)
  cat >"$scratch/r/telvaro-rpm" <<RPM
%global debug_package %{nil}
%global __os_install_post %{nil}
Name: telvaro
Version: $VERSION
Release: 1
Summary: test
License: GPL-3.0-or-later
%description
test
%install
cp -a $tree/. %{buildroot}/
%files
/usr/lib/telvaro
$marks
%doc /usr/share/doc/telvaro
RPM
  rpmbuild -bb --quiet --define "_topdir $scratch/r/top" --define "_build_id_links none" "$scratch/r/telvaro-rpm" \
    >/dev/null 2>&1
  cp "$scratch/r/top/RPMS/x86_64/telvaro-$VERSION-1.x86_64.rpm" "$scratch/"
  echo "$scratch/telvaro-$VERSION-1.x86_64.rpm"
}

# windows FAULT: the Windows zip, its files at the top.
windows() {
  local folder=$scratch/w
  rm -rf "$folder" "$scratch/telvaro-$VERSION-windows-x64.zip"
  [ "$1" != missing ] || local LEFT_OUT=README.TXT
  shipped_into windows "$folder"
  handouts "$folder"
  cp "$scratch/plain" "$folder/TELVARO.EXE"
  (cd "$folder" && cmake -E tar cf "$scratch/telvaro-$VERSION-windows-x64.zip" --format=zip .)
  echo "$scratch/telvaro-$VERSION-windows-x64.zip"
}

# web FAULT: the browser's folder, its page linking the licence texts and the guide.
web() {
  local folder=$scratch/telvaro-$VERSION-web file
  rm -rf "$folder"
  shipped_into web "$folder"
  handouts "$folder"
  for file in $(shipped_files web licence) teachers.ru.html; do
    [ "$1" = unlinked ] && [ "$file" = LGPL-3.TXT ] || echo "<a href=\"$file\">$file</a>"
  done >"$folder/index.html"
  [ "$1" != dead ] || echo '<a href="NOTICE.TXT">notice</a> <a href="https://example.org/">away</a>' >>"$folder/index.html"
  echo "$folder"
}

# A valid row passes; each faulty one fails and names its fault.
while IFS='|' read -r kind fault expected; do
  artefact=$("$kind" "$fault")
  status=0
  bash "$ROOT/scripts/check_artefacts.sh" "$artefact" >"$scratch/out" 2>&1 || status=$?
  if [ -z "$expected" ]; then
    [ "$status" -eq 0 ] || { echo "FAIL: $kind as made: $(cat "$scratch/out")"; failures=$((failures + 1)); continue; }
  elif [ "$status" -eq 0 ] || ! grep -q -- "$expected" "$scratch/out"; then
    echo "FAIL: $kind with $fault: status $status, $(cat "$scratch/out")"
    failures=$((failures + 1))
    continue
  fi
  echo "ok: $kind ${fault:-as made}"
done <<'ROWS'
tarball||
tarball|origin|looks for libraries in its own folder
tarball|unfortified|TELVARO is not fortified
tarball|missing|has no README.TXT
deb||
deb|about|About names /usr/share/doc/telvaro,
deb|source|Source is not
deb|missing|has no LGPL-3.TXT
rpm_package||
rpm_package|doc|THIRD-PARTY.TXT is not marked %license
rpm_package|missing|has no SOURCES.TXT
windows||
windows|missing|has no README.TXT
web||
web|unlinked|the page does not link LGPL-3.TXT
web|dead|the page links NOTICE.TXT, which
ROWS
[ "$failures" -eq 0 ]
