#!/bin/sh
# Adds Telvaro from this folder to the desktop's menu, or takes it away again.
#   sh install.sh                  for this user: the menu entry and the icons
#                                  under ~/.local/share, the program left here
#   sudo sh install.sh --all       for every user: the folder copied to
#                                  /opt/telvaro, the entry and icons under
#                                  /usr/local/share, the command telvaro in
#                                  /usr/local/bin
#   sh install.sh --remove [--all] takes away what the same call wrote
set -eu
# What it writes is for every user to read and run, whatever the caller's
# umask (root's may be 077).
umask 022

here=$(cd "$(dirname "$0")" && pwd)
entry_name=@TELVARO_APP_ID@.desktop
all="" remove=""
for argument in "$@"; do
  case "$argument" in
    --all) all=1 ;;
    --remove) remove=1 ;;
    *) echo "usage: sh install.sh [--all] [--remove]" >&2; exit 2 ;;
  esac
done

if [ -n "$all" ]; then
  [ "$(id -u)" -eq 0 ] || { echo "Для всех пользователей — от имени root (sudo). / For every user, run it as root (sudo)." >&2; exit 1; }
  share=/usr/local/share program=/opt/telvaro command=/usr/local/bin/telvaro
else
  share=${XDG_DATA_HOME:-$HOME/.local/share} program=$here command=""
fi
applications=$share/applications
icons=$share/icons/hicolor
sizes="16 32 48 64 128 256"

# Menus and icon themes that keep an index get it updated; none is made where
# there was none, so removal leaves nothing behind.
refresh() {
  if [ -f "$applications/mimeinfo.cache" ] && command -v update-desktop-database >/dev/null 2>&1; then
    update-desktop-database -q "$applications" 2>/dev/null || true
  fi
  if [ -f "$icons/icon-theme.cache" ] && command -v gtk-update-icon-cache >/dev/null 2>&1; then
    gtk-update-icon-cache -q -t "$icons" 2>/dev/null || true
  fi
}

if [ -n "$remove" ]; then
  rm -f "$applications/$entry_name"
  for size in $sizes; do rm -f "$icons/${size}x$size/apps/telvaro.png"; done
  rm -f "$icons/scalable/apps/telvaro.svg"
  if [ -n "$all" ]; then
    rm -f "$command"
    # Only the folder this script copied, known by its program file.
    if [ -f "$program/TELVARO" ]; then rm -rf "$program"; fi
  fi
  refresh
  # The folders it made, where nothing else is left in them: the deepest first.
  for size in $sizes; do rmdir "$icons/${size}x$size/apps" "$icons/${size}x$size" 2>/dev/null || true; done
  rmdir "$icons/scalable/apps" "$icons/scalable" 2>/dev/null || true
  rmdir "$icons" "$share/icons" "$applications" 2>/dev/null || true
  # A user's own data folder, made for the menu entry alone.
  if [ -z "$all" ] && [ -z "${XDG_DATA_HOME:-}" ]; then rmdir "$share" "$HOME/.local" 2>/dev/null || true; fi
  echo "Телваро убрана из меню. / Telvaro is removed from the menu."
  exit 0
fi

if [ -n "$all" ] && [ "$here" != "$program" ]; then
  if [ -e "$program" ] && [ ! -f "$program/TELVARO" ]; then
    echo "$program уже есть и это не Телваро. / $program exists and is not Telvaro." >&2
    exit 1
  fi
  rm -rf "$program"
  mkdir -p "$program"
  cp -R "$here"/. "$program"/
  # Unpacked under a strict umask, the files may be the unpacker's alone.
  chmod -R u+rwX,go+rX,go-w "$program"
  mkdir -p "$(dirname "$command")"
  ln -sf "$program/telvaro" "$command"
fi

# The menu entry names the program by its full path, quoted as desktop entries
# quote: blanks and Cyrillic letters stay as they are; inside the quotes
# \ " ` $ get a backslash, then every backslash is doubled (the value is a
# string, where a tab is \t and a carriage return \r), and % is doubled (else
# a field code). No other control character can be said there.
tab=$(printf '\t') cr=$(printf '\r')
if [ "$(printf '%s' "$program" | wc -l)" -gt 0 ] || printf '%s' "$program" | tr -d "$tab$cr" | grep -q '[[:cntrl:]]'; then
  echo "В пути к папке есть управляющий знак: переименуйте её. / The folder's path holds a control character: rename it." >&2
  exit 1
fi
quoted=$(printf '%s/telvaro' "$program" | sed -e 's/[\\"`$]/\\&/g' -e 's/\\/\\\\/g' -e 's/%/%%/g' \
  -e "s/$tab/\\\\t/g" -e "s/$cr/\\\\r/g")
# GLib looks for the program by its name as written, %% and all, and would
# not take the entry: such a path is started through env.
starter=""
case "$program" in *%*) starter="env " ;; esac
mkdir -p "$applications"
sed -e "s|^Exec=.*|Exec=$starter\"$(printf '%s' "$quoted" | sed 's/[|&\\]/\\&/g')\"|" \
  -e "s|^TryExec=.*||" "$here/$entry_name" >"$applications/$entry_name"
chmod 644 "$applications/$entry_name"
for size in $sizes; do
  mkdir -p "$icons/${size}x$size/apps"
  cp "$here/icons/hicolor/${size}x$size/apps/telvaro.png" "$icons/${size}x$size/apps/"
  chmod 644 "$icons/${size}x$size/apps/telvaro.png"
done
mkdir -p "$icons/scalable/apps"
cp "$here/icons/hicolor/scalable/apps/telvaro.svg" "$icons/scalable/apps/"
chmod 644 "$icons/scalable/apps/telvaro.svg"
refresh
echo "Телваро добавлена в меню «Образование». / Telvaro is in the Education menu."
