#!/usr/bin/env bash
# Checks the built Debian package from outside: lintian finds nothing, its
# desktop entry and metainfo validate, the package, its manual pages and its
# metainfo carry the project's version, and the program unpacked from it into a
# scratch root, started through its command from another folder under openbox,
# passes the desktop builds' smoke run (scripts/lib/smoke.sh: titled
# "Телваро", Enter starts a run, the toolbar's first button opens TELVARO.HLP;
# the picture in smoke-package.png beside the package) and opens HELP.HLP from
# the Help menu.
#   bash scripts/check_package.sh [PACKAGE]   (default: build/telvaro_<version>_amd64.deb)
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ROOT/scripts/lib/common.sh"
source "$ROOT/scripts/lib/version.sh"
VERSION=$(project_version)
PACKAGE=${1:-$ROOT/build/telvaro_${VERSION}_amd64.deb}
[ -f "$PACKAGE" ] || die "No package at $PACKAGE; build it with bash scripts/package.sh."
PACKAGE=$(cd "$(dirname "$PACKAGE")" && pwd)/$(basename "$PACKAGE")
# Where the main window's controls stand: the table of the build that made the package.
LAYOUT_TABLE=${LAYOUT_TABLE:-$(dirname "$PACKAGE")/main_window_layout.tsv}

source "$ROOT/scripts/lib/packages.sh"
source "$ROOT/scripts/lib/xvfb.sh"
source "$ROOT/scripts/lib/smoke.sh"
ensure_packages lintian desktop-file-utils appstream xvfb xdotool man-db openbox x11-utils imagemagick

scratch_session
# A failure shows what the program said, if it ran.
show_program_log() { [ "$CLEANUP_STATUS" -eq 0 ] || [ ! -s "$work/program.log" ] || cat "$work/program.log" >&2; }
CLEANUP_HOOKS+=(show_program_log)

lintian --fail-on error,warning "$PACKAGE"
dpkg-deb -x "$PACKAGE" "$work/root"
usr=$work/root/usr

# Every shipped place shows the project's version.
[ "$(dpkg-deb -f "$PACKAGE" Version)" = "$VERSION" ] || die "the package's version is not $VERSION"
for page in man1/telvaro.1.gz ru/man1/telvaro.1.gz; do
  zcat "$usr/share/man/$page" | head -n1 | grep -Eq "\"(Telvaro|Телваро) $VERSION\"" ||
    die "the manual page $page does not show version $VERSION"
done
grep -Fq "<release version=\"$VERSION\"" "$usr"/share/metainfo/*.metainfo.xml ||
  die "the metainfo's release is not $VERSION"
zcat "$usr/share/doc/telvaro/changelog.gz" | head -n1 | grep -Fq "telvaro ($VERSION)" ||
  die "the changelog's last entry is not $VERSION"
# The English page renders in every locale: nothing outside ASCII is lost under C.
english=$(LC_ALL=C MANWIDTH=80 man -l "$usr/share/man/man1/telvaro.1.gz" 2>&1)
grep -q 'Alt+ES' <<<"$english" || die "the English manual page does not render its keys under C"
! grep -q 'Alt+[,]' <<<"$english" || die "the English manual page loses letters under C"

# Quiet: not even a hint (such as two main categories).
hints=$(desktop-file-validate "$usr"/share/applications/*.desktop 2>&1) || { echo "$hints" >&2; die "the desktop entry"; }
[ -z "$hints" ] || { echo "$hints" >&2; die "desktop-file-validate has something to say"; }
appstreamcli validate --no-net "$usr"/share/metainfo/*.metainfo.xml
[ -L "$usr/bin/telvaro" ] || die "no telvaro command in /usr/bin"
for size in 16 32 48 64 128 256; do
  [ -f "$usr/share/icons/hicolor/${size}x${size}/apps/telvaro.png" ] || die "no ${size}px icon"
done

# A help window is titled with its file's title, so each window names the file it read.
title() { sed -n 's:.*<title>\(.*\)</title>.*:\1:p' "$usr/lib/telvaro/$1" | head -n1; }
explanation=$(title TELVARO.HLP)
help=$(title HELP.HLP)
[ -n "$explanation" ] && [ -n "$help" ] || die "a help file has no title"

start_xvfb "$work"
start_openbox "$work"
# Qt's runtime folder goes in the scratch folder too.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Started through the link from a folder that holds no help file.
smoke_run "the Debian package" "$work" '^TELVARO$' "$explanation" "$(dirname "$PACKAGE")/smoke-package.png" \
  "$usr/bin/telvaro"
main=$SMOKE_WINDOW
# Out of the way of the main window's menu bar.
xdotool windowmove "$SMOKE_HELP_WINDOW" 500 300
menu_bar=$(menu_bar_height "$main")

# The Help menu's contents command: a click opens the first menu, «Файл»; two
# steps right open «Справка», whose first command is «Вызов справки».
shown_count() { xdotool search --onlyvisible --class '^TELVARO$' 2>/dev/null | wc -l; }
before=$(shown_count)
xdotool mousemove --window "$main" 12 $((menu_bar / 2)) click 1
for _ in $(seq 100); do
  [ "$(shown_count)" -gt "$before" ] && break
  sleep 0.1
done
[ "$(shown_count)" -gt "$before" ] || die "the File menu did not open"
xdotool key Right Right Return
wait_for_other_window 10 '^TELVARO$' "$main" "$help" >/dev/null || die "the Help menu opened no \"$help\""

kill -0 "$SMOKE_PID" 2>/dev/null || die "the program ended"
echo "Package checked: entry and metainfo valid; the installed program, titled «Телваро», ran ($SMOKE_MOVED pixels" \
  "of the scene moved) and opened \"$explanation\" and \"$help\"."
