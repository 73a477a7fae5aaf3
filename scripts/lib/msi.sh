#!/usr/bin/env bash
# The Windows installer: built with wixl from packaging/windows/telvaro.wxs and
# tested under Wine. Sourced by scripts/windows.sh.
#
# Reads ROOT (the source tree), VERSION, DIST_DIR, MSI_NAME (the installer's
# file name in DIST_DIR) and, for the test, WINEPREFIX and DISPLAY, with
# common.sh and xvfb.sh sourced (say, die, wait_for_window, window_title).
# Sets WXS_DIR. Defines:
#
#   make_msi STAGE MSI   the installer of the files in STAGE (every file of the
#                        zip, as cmake --install staged them), written to MSI
#   test_msi WORK        silent install, start from the shortcut, install again,
#                        a rebuilt one and a newer one over it, an older one
#                        refused, silent removal, in WINEPREFIX; dies at the
#                        first that fails

WXS_DIR=$ROOT/packaging/windows

# A Russian text of the installer, as texts.wxi defines it.
msi_text() {
  sed -n "s/^ *<?define $1 = \"\(.*\)\" ?>\$/\1/p" "$WXS_DIR/texts.wxi"
}

# msi_rows MSI TABLE: the table's rows, tab-separated, as the database holds them.
msi_rows() {
  msiinfo export "$1" "$2" | tr -d '\r\0' | tail -n +4
}

msi_property() { # MSI NAME
  msi_rows "$1" Property | awk -F'\t' -v name="$2" '$1 == name { print $2 }'
}

# A version of two or three numbers as the four of a Windows file version.
file_version() {
  awk -F. '{ printf "%d.%d.%d.%d\n", $1, $2, $3, $4 }' <<<"$1"
}

# wixl 0.101 leaves the database's code page neutral and stores no text outside
# ASCII, ignores IncludeMaximum and writes English (1033) as the package's
# language. So the code page is set to Windows-1251, the Russian texts are
# written in afterwards, the upgrade row that removes an installed copy takes in
# this very version as well (256 + 512: minimum and maximum inclusive), so that
# the same version built again replaces it, and the summary names Russian (1049)
# with the package code wixl gave it.
msi_finish() {
  local msi=$1 idt code revision q='`'
  revision=$(msiinfo suminfo "$msi" | sed -n 's/^Revision number (UUID): //p')
  msibuild "$msi" -s "Telvaro $VERSION" "Telvaro maintainers" "x64;1049" "$revision"
  idt=$(mktemp -d "${TMPDIR:-/tmp}/telvaro-idt.XXXXXX")
  printf '\n\n1251\t_ForceCodepage\n' >"$idt/_ForceCodepage.idt"
  msibuild "$msi" -i "$idt/_ForceCodepage.idt"
  rm -rf "$idt"
  msibuild "$msi" -q "UPDATE ${q}Property${q} SET ${q}Value${q} = '$(msi_text ProductName)' WHERE ${q}Property${q} = 'ProductName'"
  msibuild "$msi" -q "UPDATE ${q}Shortcut${q} SET ${q}Name${q} = 'TELVARO|$(msi_text ShortcutName)', ${q}Description${q} = '$(msi_text ShortcutDescription)' WHERE ${q}Shortcut${q} = 'StartMenuShortcut'"
  msibuild "$msi" -q "UPDATE ${q}LaunchCondition${q} SET ${q}Description${q} = '$(msi_text NewerInstalled)' WHERE ${q}Condition${q} = 'NOT NEWER_INSTALLED'"
  # The program's file version, as its version resource has it (four numbers),
  # which wixl leaves out; a versioned file has no hash row.
  msibuild "$msi" -q "UPDATE ${q}File${q} SET ${q}Version${q} = '$(file_version "$VERSION")' WHERE ${q}File${q} = 'TELVARO.EXE'"
  msibuild "$msi" -q "DELETE FROM ${q}MsiFileHash${q} WHERE ${q}File_${q} = 'TELVARO.EXE'"
  # wixl makes the action that sets the uninstall entry's InstallLocation a
  # deferred one at the end; it is an immediate one (51) right after the folders
  # are resolved.
  msibuild "$msi" -q "UPDATE ${q}CustomAction${q} SET ${q}Type${q} = 51 WHERE ${q}Action${q} = 'SetInstallLocation'"
  msibuild "$msi" -q "UPDATE ${q}InstallExecuteSequence${q} SET ${q}Sequence${q} = 1001 WHERE ${q}Action${q} = 'SetInstallLocation'"
  code=$(msi_property "$msi" UpgradeCode)
  msibuild "$msi" -q "DELETE FROM ${q}Upgrade${q} WHERE ${q}ActionProperty${q} = 'OLDER_INSTALLED'"
  msibuild "$msi" -q "INSERT INTO ${q}Upgrade${q} (${q}UpgradeCode${q}, ${q}VersionMin${q}, ${q}VersionMax${q}, ${q}Attributes${q}, ${q}ActionProperty${q}) VALUES ('$code', '0.0.0', '$VERSION', 768, 'OLDER_INSTALLED')"
}

# The built database read back: the code page, the Russian texts, the version,
# the shortcut, the upgrade rule and every file of STAGE, once.
check_msi() { # MSI STAGE
  local msi=$1 stage=$2 row files
  # The code page table has no column line: its one line comes third.
  [ "$(msiinfo export "$msi" _ForceCodepage | tr -d '\r\0' | sed -n 3p | cut -f1)" = 1251 ] ||
    die "$msi: code page not 1251"
  [ "$(msi_property "$msi" ProductName)" = "$(msi_text ProductName)" ] || die "$msi: product name"
  [ "$(msi_property "$msi" ProductVersion)" = "$VERSION" ] || die "$msi: product version"
  msiinfo suminfo "$msi" | grep -Fxq 'Template: x64;1049' || die "$msi: the package's platform and language"
  row=$(msi_rows "$msi" Shortcut | awk -F'\t' '$1 == "StartMenuShortcut"')
  [ "$(cut -f3 <<<"$row")" = "TELVARO|$(msi_text ShortcutName)" ] || die "$msi: shortcut name: $row"
  [ "$(cut -f5,12 <<<"$row")" = "$(printf '[#TELVARO.EXE]\tINSTALLDIR')" ] || die "$msi: shortcut target: $row"
  row=$(msi_rows "$msi" Upgrade | awk -F'\t' '$7 == "OLDER_INSTALLED"')
  [ "$(cut -f2,3,5 <<<"$row")" = "$(printf '0.0.0\t%s\t768' "$VERSION")" ] || die "$msi: upgrade rule: $row"
  [ "$(msi_rows "$msi" LaunchCondition | cut -f2)" = "$(msi_text NewerInstalled)" ] || die "$msi: newer-version message"
  [ "$(msi_rows "$msi" File | awk -F'\t' '$1 == "TELVARO.EXE" { print $5 }')" = "$(file_version "$VERSION")" ] ||
    die "$msi: TELVARO.EXE has no file version $(file_version "$VERSION")"
  [ "$(msi_rows "$msi" CustomAction | awk -F'\t' '$1 == "SetInstallLocation" { print $2, $3, $4 }')" = \
    "51 ARPINSTALLLOCATION [INSTALLDIR]" ] || die "$msi: no InstallLocation for the uninstall entry"
  [ "$(msi_rows "$msi" InstallExecuteSequence | awk -F'\t' '$1 == "SetInstallLocation" { print $3 }')" = 1001 ] ||
    die "$msi: InstallLocation is not set after CostFinalize"
  # The file names as the zip has them (a long name follows its short one).
  files=$(msi_rows "$msi" File | cut -f3 | sed 's/^.*|//' | LC_ALL=C sort)
  [ "$files" = "$(find "$stage" -type f -printf '%f\n' | LC_ALL=C sort)" ] ||
    die "$msi: its files are not the zip's: $(diff <(echo "$files") <(find "$stage" -type f -printf '%f\n' | LC_ALL=C sort) | grep '^[<>]' | tr '\n' ' ')"
}

# Every file of STAGE but the program (which telvaro.wxs installs with its
# shortcut) as the component group Shipped of the install folder, one
# component a file, each folder of theirs a folder there.
shipped_wxs() { # STAGE WXS
  find "$1" -type f ! -path "$1/TELVARO.EXE" | LC_ALL=C sort |
    wixl-heat --prefix "$1/" --directory-ref INSTALLDIR --component-group Shipped --var var.SourceDir --win64 >"$2"
}

make_msi() { # STAGE MSI [VERSION]
  local stage=$1 msi=$2 VERSION=${3:-$VERSION} work
  rm -f "$msi"
  work=$(mktemp -d "${TMPDIR:-/tmp}/telvaro-msi.XXXXXX")
  shipped_wxs "$stage" "$work/shipped.wxs"
  # wixl finds files by relative paths alone: the staged ones from the stage,
  # the icon beside the generated rows.
  cp "$ROOT/resources/telvaro.ico" "$work/"
  (cd "$stage" && wixl -a x64 -D Version="$VERSION" -D SourceDir=. -D Win64=yes -I "$WXS_DIR" -I "$work" \
    -o "$msi" "$WXS_DIR/telvaro.wxs" "$work/shipped.wxs") 2>"$work/wixl.log" ||
    { cat "$work/wixl.log" >&2; rm -rf "$work"; return 1; }
  rm -rf "$work"
  msi_finish "$msi"
  check_msi "$msi" "$stage"
  say "Telvaro for Windows: $(du -h "$msi" | cut -f1) in $msi"
}

# msiexec, silent and never restarting, on a Linux path, with any further
# options; prints its exit status.
msiexec_status() { # /i|/x MSI [OPTION...]
  local status=0 action=$1 msi=$2
  shift 2
  wine msiexec "$action" "$(winepath -w "$msi")" /qn /norestart "$@" >/dev/null 2>&1 || status=$?
  wineserver -w
  echo "$status"
}

# The same, failing when msiexec does.
msiexec_quiet() { # /i|/x MSI [OPTION...]
  local status
  status=$(msiexec_status "$@")
  [ "$status" -eq 0 ] || die "msiexec $1 $(basename "$2") /qn /norestart ended with $status"
}

# The uninstall entries of Programs and Features, one a line:
# key, DisplayName, DisplayVersion, Publisher, InstallLocation. Read from the registry as a .reg
# export (UTF-16), which keeps the Russian names that a console would not.
uninstall_entries() {
  local export=$1/uninstall.reg
  rm -f "$export"
  wine reg export 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' "$(winepath -w "$export")" /y \
    >/dev/null 2>&1
  iconv -f UTF-16 -t UTF-8 "$export" | tr -d '\r' | awk '
    /^\[/ { if (key != "") print key "\t" name "\t" version "\t" publisher "\t" location
            key = $0; sub(/^\[.*\\/, "", key); sub(/\]$/, "", key); name = version = publisher = location = "" }
    /^"InstallLocation"=/ { location = $0; sub(/^"InstallLocation"="/, "", location); sub(/"$/, "", location)
                            gsub(/\\\\/, "\\", location) }
    /^"DisplayName"=/ { name = $0; sub(/^"DisplayName"="/, "", name); sub(/"$/, "", name) }
    /^"DisplayVersion"=/ { version = $0; sub(/^"DisplayVersion"="/, "", version); sub(/"$/, "", version) }
    /^"Publisher"=/ { publisher = $0; sub(/^"Publisher"="/, "", publisher); sub(/"$/, "", publisher) }
    END { if (key != "") print key "\t" name "\t" version "\t" publisher "\t" location }'
}

# The installer's shortcuts in any Start menu of the prefix. (Wine 8 puts the
# shortcut of a per-machine install in the user's Start menu, where Windows puts
# it in the one all users share.)
start_menu_shortcuts() {
  find "$WINEPREFIX/drive_c" -path "*/Start Menu/Programs/$(msi_text ShortcutName).lnk" 2>/dev/null
}

count_lines() { if [ -z "$1" ]; then echo 0; else wc -l <<<"$1"; fi; }

# The entries named as the installer names the product.
our_entries() {
  uninstall_entries "$1" | awk -F'\t' -v name="$(msi_text ProductName)" '$2 == name'
}

test_msi() {
  local work=$1 msi=$DIST_DIR/$MSI_NAME rebuilt=$1/rebuilt/$MSI_NAME entries file window title status
  # A newer version: the second number one up (the installer compares three).
  local newer_version newer
  newer_version=$(awk -F. -v OFS=. '{ $2 = $2 + 1; print }' <<<"$VERSION")
  newer=$work/newer/telvaro-$newer_version-x64.msi
  local folder="$WINEPREFIX/drive_c/Program Files/Telvaro"
  local shortcut
  say "Telvaro for Windows: the installer under Wine"

  # With the verbose log the read-me tells administrators to ask for.
  msiexec_quiet /i "$msi" '/l*v' "$(winepath -w "$work/install.log")"
  grep -aqF 'Property(S): INSTALLDIR = C:\Program Files\Telvaro\' "$work/install.log" ||
    die "the installer: the /l*v log does not show the install folder"
  for file in $(cd "$work/stage" && find . -type f | sed 's,^\./,,'); do
    cmp -s "$work/stage/$file" "$folder/$file" || die "the installer: $file is not in $folder as packed"
  done
  shortcut=$(start_menu_shortcuts)
  [ "$(count_lines "$shortcut")" -eq 1 ] || die "the installer: Start-menu shortcuts named $(msi_text ShortcutName).lnk: ${shortcut:-none}"
  # A shortcut keeps its working folder as a UTF-16 string.
  strings -e l "$shortcut" | grep -Exq 'C:\\Program Files\\Telvaro\\?' || die "the installer: the shortcut's working folder"
  entries=$(our_entries "$work")
  [ "$(count_lines "$entries")" -eq 1 ] || die "the installer: uninstall entries: ${entries:-none}"
  [ "$(cut -f1 <<<"$entries")" = "$(msi_property "$msi" ProductCode)" ] || die "the installer: uninstall key: $entries"
  [ "$(cut -f3,4 <<<"$entries")" = "$(printf '%s\t%s' "$VERSION" "$(msi_property "$msi" Manufacturer)")" ] ||
    die "the installer: version and publisher in Programs and Features: $entries"
  [ "$(cut -f5 <<<"$entries")" = 'C:\Program Files\Telvaro\' ] || die "the installer: InstallLocation: $entries"
  say "Telvaro for Windows: installed; Programs and Features: $(cut -f2-5 <<<"$entries" | tr '\t' ' ')"

  # Started as the Start menu starts it: the shortcut's target in its working folder.
  (cd "$work" && exec wine start /unix "$shortcut") >"$work/installed.log" 2>&1
  window=$(wait_for_window 60 '^telvaro\.exe$') || { cat "$work/installed.log" >&2; die "the installer: the shortcut opened no window"; }
  title=$(window_title "$window")
  [ "$title" = "Телваро" ] || die "the installer: the installed program's window is titled \"$title\""
  wineserver -k
  wineserver -w
  say "Telvaro for Windows: the shortcut started the installed TELVARO.EXE, titled «$title»"

  # Installed again, the same file and then the same version built anew (another
  # product code): one copy each time, the last one installed.
  msiexec_quiet /i "$msi"
  entries=$(our_entries "$work")
  [ "$(count_lines "$entries")" -eq 1 ] || die "the installer: after installing again: $entries"
  mkdir -p "$(dirname "$rebuilt")"
  make_msi "$work/stage" "$rebuilt"
  [ "$(msi_property "$rebuilt" ProductCode)" != "$(msi_property "$msi" ProductCode)" ] ||
    die "the installer: the rebuilt installer has the same product code"
  msiexec_quiet /i "$rebuilt"
  entries=$(our_entries "$work")
  [ "$(count_lines "$entries")" -eq 1 ] && [ "$(cut -f1 <<<"$entries")" = "$(msi_property "$rebuilt" ProductCode)" ] ||
    die "the installer: after the rebuilt installer: $entries"
  say "Telvaro for Windows: installed again, then rebuilt over it: one copy"

  # A newer version replaces it; this one is refused over the newer one.
  mkdir -p "$(dirname "$newer")"
  make_msi "$work/stage" "$newer" "$newer_version"
  msiexec_quiet /i "$newer"
  entries=$(our_entries "$work")
  [ "$(count_lines "$entries")" -eq 1 ] && [ "$(cut -f3 <<<"$entries")" = "$newer_version" ] ||
    die "the installer: after the newer version $newer_version: $entries"
  status=$(msiexec_status /i "$msi")
  [ "$status" -ne 0 ] || die "the installer: version $VERSION installed over the newer $newer_version"
  entries=$(our_entries "$work")
  [ "$(count_lines "$entries")" -eq 1 ] && [ "$(cut -f3 <<<"$entries")" = "$newer_version" ] ||
    die "the installer: after refusing version $VERSION: $entries"
  say "Telvaro for Windows: $newer_version replaced $VERSION; $VERSION over $newer_version refused (msiexec: $status)"

  # Removed as the read-me says, by the upgrade code, with no .msi file at hand.
  rm -f "$newer"
  wine cscript //nologo "$(winepath -w "$WXS_DIR/remove-telvaro.vbs")" >/dev/null 2>&1 || die "the installer: remove-telvaro.vbs failed"
  wineserver -w
  [ ! -e "$folder" ] || die "the installer: left behind: $(ls -A "$folder")"
  [ -z "$(start_menu_shortcuts)" ] || die "the installer: the shortcut is left behind"
  [ -z "$(our_entries "$work")" ] || die "the installer: the uninstall entry is left behind"
  say "Telvaro for Windows: removed silently by its upgrade code, without the .msi; no file, shortcut or entry left"
}
