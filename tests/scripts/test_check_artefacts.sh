#!/usr/bin/env bash
# scripts/check_artefacts.sh on small artefacts made here: the portable
# tarball, the portable .deb and the RPM, each once as a release makes it and
# then with one fault, which the check must name: a program that looks for
# libraries in its own folder, a static-Qt program without fortified calls, a
# licence file the RPM does not mark %license, an About folder that is not the
# package's, and a copyright file whose Source is a stand-in.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$ROOT/scripts/lib/packages.sh"
source "$ROOT/scripts/lib/version.sh"
source "$ROOT/scripts/lib/handouts.sh"
ensure_packages gcc dpkg rpm binutils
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

# The notices, as licence_files writes them (their content is checked elsewhere).
notices() { # FOLDER
  mkdir -p "$1"
  echo "GNU GENERAL PUBLIC LICENSE" >"$1/LICENSE.TXT"
  echo "GNU LESSER GENERAL PUBLIC LICENSE" >"$1/LGPL-3.TXT"
  {
    echo "parts: GNU Lesser General Public License"
    for part in qtbase zlib freetype harfbuzz pcre2; do printf '[%s]\n' "$part"; done
  } >"$1/THIRD-PARTY.TXT"
  echo "Telvaro $VERSION for Linux: $TARBALL" >"$1/SOURCES.TXT"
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
  notices "$folder"
  handouts "$folder"
  cp "$scratch/$TARBALL" "$folder/"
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
  local tree=$scratch/d doc=$scratch/d/usr/share/doc/telvaro-portable
  rm -rf "$tree"
  mkdir -p "$tree/DEBIAN" "$tree/usr/lib/telvaro"
  notices "$doc"
  rm "$doc/LICENSE.TXT" "$doc/LGPL-3.TXT"
  handouts "$doc"
  cp "$scratch/$TARBALL" "$doc/"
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
  local tree=$scratch/r/tree mark=%license
  rm -rf "$scratch/r"
  notices "$tree/usr/share/licenses/telvaro"
  mkdir -p "$tree/usr/share/doc/telvaro" "$tree/usr/lib/telvaro"
  cp "$scratch/$TARBALL" "$tree/usr/share/doc/telvaro/"
  handouts "$tree/usr/share/doc/telvaro"
  cp "$scratch/fortified" "$tree/usr/lib/telvaro/TELVARO"
  cp "$scratch/plain" "$tree/usr/lib/telvaro/telvaro"
  echo /usr/share/licenses/telvaro >"$tree/usr/lib/telvaro/licence-folder"
  [ "$1" != doc ] || mark=%doc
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
%license /usr/share/licenses/telvaro/LICENSE.TXT
%license /usr/share/licenses/telvaro/LGPL-3.TXT
$mark /usr/share/licenses/telvaro/THIRD-PARTY.TXT
%license /usr/share/licenses/telvaro/SOURCES.TXT
%doc /usr/share/doc/telvaro
RPM
  rpmbuild -bb --quiet --define "_topdir $scratch/r/top" --define "_build_id_links none" "$scratch/r/telvaro-rpm" \
    >/dev/null 2>&1
  cp "$scratch/r/top/RPMS/x86_64/telvaro-$VERSION-1.x86_64.rpm" "$scratch/"
  echo "$scratch/telvaro-$VERSION-1.x86_64.rpm"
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
deb||
deb|about|About names /usr/share/doc/telvaro,
deb|source|Source is not
rpm_package||
rpm_package|doc|THIRD-PARTY.TXT is not marked %license
ROWS
[ "$failures" -eq 0 ]
