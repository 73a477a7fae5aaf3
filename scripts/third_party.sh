#!/usr/bin/env bash
# THIRD-PARTY.TXT of one build: every part of other authors built into the
# program, with its version, licence and the notice its licence asks for,
# generated from the Qt build (the qt_attribution.json files of Debian's Qt
# source, kept by what the Qt install prefix compiled) and from the Debian
# copyright files of the parts outside Qt; then checked against the program's
# own symbols and strings: a part found in it that the file does not cover
# fails (exit status 1).
#
#   bash scripts/third_party.sh TARGET QT_PREFIX PROGRAM OUT
#
# TARGET is windows, web or portable; QT_PREFIX the Qt install prefix the
# program was linked against; PROGRAM the linked program, unstripped (for the
# browser, TELVARO.wasm, with TELVARO.js and the link's TELVARO.js.symbols
# beside it); OUT the file to write. TELVARO_QT_SOURCE_TREE names an unpacked
# qtbase to use instead of unpacking Debian's Qt source (scripts/lib/qt_source.sh);
# TELVARO_BUILD_ROOT the root the program was built in (the portable one's),
# whose compiler's runtime it holds.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ROOT/scripts/lib/qt_source.sh"

[ $# -eq 4 ] || { echo "usage: $0 windows|web|portable QT_PREFIX PROGRAM OUT" >&2; exit 2; }
target=$1 prefix=$2 program=$3 out=$4
case "$target" in
  windows | web | portable) ;;
  *) echo "third_party: unknown target $target" >&2; exit 2 ;;
esac
[ -d "$prefix/include" ] || { echo "third_party: $prefix is no Qt install prefix" >&2; exit 2; }
[ -f "$program" ] || { echo "third_party: no program $program" >&2; exit 2; }

ensure_packages python3 binutils dpkg-dev xz-utils
[ "$target" = windows ] && ensure_packages binutils-mingw-w64-x86-64 mingw-w64-common

work=$(mktemp -d "${TMPDIR:-/tmp}/telvaro-third-party.XXXXXX")
trap 'rm -rf "$work"' EXIT
tree=${TELVARO_QT_SOURCE_TREE:-}
if [ -z "$tree" ]; then
  qt_source_unpack "$work"
  tree=$work/qtbase
fi
# The Debian source package and version the Qt was built from, as its .dsc names it.
dsc=$(ls "$(qt_source_download)"/qt6-base_*.dsc)
package="qt6-base $(sed -n 's/^Version: //p' "$dsc")"

python3 "$ROOT/scripts/third_party.py" --target "$target" --qt-prefix "$prefix" --qt-source "$tree" \
  --qt-package "$package" --program "$program" --version "$(project_version)" --out "$out" \
  ${TELVARO_BUILD_ROOT:+--package-root "$TELVARO_BUILD_ROOT"}
