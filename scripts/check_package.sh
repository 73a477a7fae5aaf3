#!/usr/bin/env bash
# Checks the built Debian package from outside: lintian finds nothing, its
# desktop entry and metainfo validate, the package, its manual pages and its
# metainfo carry the project's version, and the program unpacked from it into a
# scratch root, started through its command from another folder, finds and opens
# both help files.
#   bash scripts/check_package.sh [PACKAGE]   (default: build/telvaro_<version>_amd64.deb)
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ROOT/scripts/lib/version.sh"
VERSION=$(project_version)
PACKAGE=${1:-$ROOT/build/telvaro_${VERSION}_amd64.deb}
[ -f "$PACKAGE" ] || { echo "No package at $PACKAGE; build it with bash scripts/package.sh." >&2; exit 1; }
PACKAGE=$(cd "$(dirname "$PACKAGE")" && pwd)/$(basename "$PACKAGE")
# Where the main window's controls stand: the table of the build that made the package.
LAYOUT_TABLE=${LAYOUT_TABLE:-$(dirname "$PACKAGE")/main_window_layout.tsv}

source "$ROOT/scripts/lib/packages.sh"
source "$ROOT/scripts/lib/xvfb.sh"
ensure_packages lintian desktop-file-utils appstream xvfb xdotool man-db

scratch_session
fail() { echo "FAIL: $*" >&2; [ -s "$work/program.log" ] && cat "$work/program.log" >&2; exit 1; }

lintian --fail-on error,warning "$PACKAGE"
dpkg-deb -x "$PACKAGE" "$work/root"
usr=$work/root/usr

# Every shipped place shows the project's version.
[ "$(dpkg-deb -f "$PACKAGE" Version)" = "$VERSION" ] || fail "the package's version is not $VERSION"
for page in man1/telvaro.1.gz ru/man1/telvaro.1.gz; do
  zcat "$usr/share/man/$page" | head -n1 | grep -Eq "\"(Telvaro|Телваро) $VERSION\"" ||
    fail "the manual page $page does not show version $VERSION"
done
grep -Fq "<release version=\"$VERSION\"" "$usr"/share/metainfo/*.metainfo.xml ||
  fail "the metainfo's release is not $VERSION"
zcat "$usr/share/doc/telvaro/changelog.gz" | head -n1 | grep -Fq "telvaro ($VERSION)" ||
  fail "the changelog's last entry is not $VERSION"
# The English page renders in every locale: nothing outside ASCII is lost under C.
english=$(LC_ALL=C MANWIDTH=80 man -l "$usr/share/man/man1/telvaro.1.gz" 2>&1)
grep -q 'Alt+ES' <<<"$english" || fail "the English manual page does not render its keys under C"
! grep -q 'Alt+[,]' <<<"$english" || fail "the English manual page loses letters under C"

# Quiet: not even a hint (such as two main categories).
hints=$(desktop-file-validate "$usr"/share/applications/*.desktop 2>&1) || { echo "$hints" >&2; fail "the desktop entry"; }
[ -z "$hints" ] || { echo "$hints" >&2; fail "desktop-file-validate has something to say"; }
appstreamcli validate --no-net "$usr"/share/metainfo/*.metainfo.xml
[ -L "$usr/bin/telvaro" ] || fail "no telvaro command in /usr/bin"
for size in 16 32 48 64 128 256; do
  [ -f "$usr/share/icons/hicolor/${size}x${size}/apps/telvaro.png" ] || fail "no ${size}px icon"
done

# A help window is titled with its file's title, so each window names the file it read.
title() { sed -n 's:.*<title>\(.*\)</title>.*:\1:p' "$usr/lib/telvaro/$1" | head -n1; }
explanation=$(title TELVARO.HLP)
help=$(title HELP.HLP)
[ -n "$explanation" ] && [ -n "$help" ] || fail "a help file has no title"

start_xvfb "$work"
# Qt's runtime folder goes in the scratch folder too.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Started through the link from a folder that holds no help file.
(cd / && exec "$usr/bin/telvaro") >"$work/program.log" 2>&1 &
app_pid=$!
pids+=("$app_pid")

wait_for_title() { # TITLE: the id of the shown window of that title, once there is one
  local id
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
      # The title bar shows the document's title alone.
      xdotool getwindowname "$id" 2>/dev/null | grep -Fxq -e "$1" && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}
main=$(wait_for_window 10 '^TELVARO$') || fail "the main window did not appear"
sleep 0.5

# The toolbar's first button.
click_control "$main" button0
menu_bar=$(menu_bar_height "$main")
shown=$(wait_for_title "$explanation") || fail "the first toolbar button opened no \"$explanation\""
# Out of the way of the menu bar: there is no window manager to place it.
xdotool windowmove "$shown" 500 300

# The Help menu's contents command: a click opens the first menu, «Файл»; two
# steps right open «Справка», whose first command is «Вызов справки».
shown_count() { xdotool search --onlyvisible --class '^TELVARO$' 2>/dev/null | wc -l; }
before=$(shown_count)
xdotool mousemove --window "$main" 12 $((menu_bar / 2)) click 1
for _ in $(seq 100); do
  [ "$(shown_count)" -gt "$before" ] && break
  sleep 0.1
done
[ "$(shown_count)" -gt "$before" ] || fail "the File menu did not open"
xdotool key Right Right Return
wait_for_title "$help" >/dev/null || fail "the Help menu opened no \"$help\""

kill -0 "$app_pid" 2>/dev/null || fail "the program ended"
echo "Package checked: entry and metainfo valid; the installed program opened \"$explanation\" and \"$help\"."
