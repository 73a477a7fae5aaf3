#!/usr/bin/env bash
# The portable artefacts installed as a school installs them, and the program
# as a screen reader reads it. Sourced by scripts/portable.sh.
#
# Reads ROOT, BUILD_DIR, DIST_DIR, JOBS, VERSION, TAR_NAME, RPM_NAME,
# DEB_NAME, GLIBC_FLOOR, STAGE, SYSROOT and the functions of root.sh,
# display.sh and scripts/portable.sh (cache_value). Defines:
#   check_tarball_install   install.sh for one user and for all, under umask 077
#   check_accessibility     the same AT-SPI tree as the native program's
#   check_rpm               rpmlint, the glibc floor, the RPM's files
#   check_deb               lintian, an install, a run and a removal in the root

# The tarball's install.sh, unpacked and run under root's strict umask 077:
# for one user here (a home of its own, the folder's path with Cyrillic
# letters, blanks, a tab, «%» and every sign the menu entry must quote or
# escape), the entry valid and started through GLib as a desktop starts it;
# and for every user in the root, where a user who is not root can run what it
# installed. Each removal leaves no file and no folder it made.
check_tarball_install() {
  local work folder home entry left path before after id window pid
  say "Telvaro, portable: the tarball's install.sh"
  ensure_packages desktop-file-utils libglib2.0-bin
  work=$(mktemp -d "${TMPDIR:-/tmp}/telvaro-install.XXXXXX")
  CLEANUP+=("$work")
  folder="$work/Мои программы/100% Физика \$5 \`x\` \"q\" 'a' b\\c & ; (1) ~ <2> #	9 класс"
  home=$work/home
  mkdir -p "$folder" "$home"
  (umask 077 && tar --no-same-permissions -xzf "$DIST_DIR/$TAR_NAME" -C "$folder")
  folder=$folder/telvaro-$VERSION-linux-x86_64
  (umask 077 && HOME=$home XDG_DATA_HOME= sh "$folder/install.sh" >/dev/null)
  id=$(cache_value TELVARO_APP_ID)
  entry=$home/.local/share/applications/$id.desktop
  [ -f "$entry" ] || die "install.sh wrote no menu entry"
  desktop-file-validate "$entry" || die "install.sh's menu entry does not validate"
  [ "$(stat -c %a "$entry")" = 644 ] || die "install.sh's menu entry is not readable by all"
  [ -f "$home/.local/share/icons/hicolor/48x48/apps/telvaro.png" ] || die "install.sh installed no icons"
  # Started through GLib, the entry starts the program in that folder.
  start_display host "$work"
  (cd / && HOME=$home XDG_DATA_HOME= XDG_DATA_DIRS="$home/.local/share" LANG=ru_RU.UTF-8 gio launch "$entry" \
    >"$work/gio.log" 2>&1) || { cat "$work/gio.log" >&2; die "gio launch did not take the menu entry"; }
  window=$(wait_for_window 30 '^TELVARO$') || { cat "$work/gio.log" >&2; die "the menu entry started no program"; }
  # The program started detached: ended by the process id its window names.
  pid=$(xprop -id "$window" _NET_WM_PID | awk '{ print $NF }')
  [ -n "$pid" ] && [ "$(readlink -f "/proc/$pid/exe")" = "$(readlink -f "$folder/TELVARO")" ] ||
    die "the started window is not the program's from that folder"
  kill "$pid"
  stop_processes
  HOME=$home XDG_DATA_HOME= sh "$folder/install.sh" --remove >/dev/null
  # What the program itself left (fontconfig's cache) is not install.sh's.
  left=$(find "$home" -mindepth 1 ! -path "$home/.cache" ! -path "$home/.cache/*")
  [ -z "$left" ] || die "install.sh --remove left $left"
  # For every user, in the root.
  rm -rf "$SYSROOT/tmp/telvaro-install"
  CLEANUP+=("$SYSROOT/tmp/telvaro-install")
  mkdir -p "$SYSROOT/tmp/telvaro-install"
  (umask 077 && tar --no-same-permissions -xzf "$DIST_DIR/$TAR_NAME" -C "$SYSROOT/tmp/telvaro-install")
  before=$(find "$SYSROOT/usr/local" | sort)
  in_root sh -c "umask 077 && sh /tmp/telvaro-install/telvaro-$VERSION-linux-x86_64/install.sh --all" >/dev/null
  for path in /opt/telvaro/TELVARO /usr/local/bin/telvaro /usr/local/share/icons/hicolor/scalable/apps/telvaro.svg \
    "/usr/local/share/applications/$id.desktop"; do
    [ -e "$SYSROOT$path" ] || [ -L "$SYSROOT$path" ] || die "install.sh --all wrote no $path"
  done
  grep -Fxq 'Exec="/opt/telvaro/telvaro"' "$SYSROOT/usr/local/share/applications/$id.desktop" ||
    die "install.sh --all's entry does not start /opt/telvaro/telvaro"
  # A user, not root: each file readable, the command runnable (it ends with
  # the launcher's message for a missing X server, not the shell's refusal).
  chroot --userspec=65534:65534 "$SYSROOT" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin HOME=/nonexistent \
    sh -c 'find /opt/telvaro /usr/local/share/applications /usr/local/share/icons ! -readable | grep . && exit 1
      telvaro; [ $? -eq 127 ]' >"$work/user.log" 2>&1 ||
    { cat "$work/user.log" >&2; die "install.sh --all under umask 077 left files a user cannot read or run"; }
  in_root sh /opt/telvaro/install.sh --remove --all >/dev/null
  for path in /opt/telvaro /usr/local/bin/telvaro /usr/local/share/icons/hicolor/scalable/apps/telvaro.svg \
    "/usr/local/share/applications/$id.desktop"; do
    if [ -e "$SYSROOT$path" ] || [ -L "$SYSROOT$path" ]; then die "install.sh --remove --all left $path"; fi
  done
  after=$(find "$SYSROOT/usr/local" | sort)
  left=$(comm -13 <(echo "$before") <(echo "$after") | tr '\n' ' ')
  [ -z "$left" ] || die "install.sh --remove --all left $left"
  say "Telvaro, portable: install.sh under umask 077, from a folder named with every hard sign, started through GLib; removed without a trace, for one user and for all"
}

# What a screen reader reads from the portable program over AT-SPI, on this
# system's bus, is what it reads from the native program: the same tree, role
# and name of every control.
check_accessibility() {
  local native=$BUILD_DIR/native named
  say "Telvaro, portable: the accessibility tree against the native program's"
  (
    BUILD_DIR=$native JOBS=$JOBS
    BUILD_TARGETS=(TELVARO)
    EXTRA_CMAKE_ARGS=(-DTELVARO_BENCHMARKS=OFF)
    source "$ROOT/scripts/lib/setup.sh"
  ) >"$BUILD_DIR/native-build.log" 2>&1 || { tail -n 30 "$BUILD_DIR/native-build.log" >&2; die "the native build failed"; }
  bash "$ROOT/scripts/atspi_tree.sh" "$native/bin/TELVARO" "$BUILD_DIR/atspi-native.txt"
  bash "$ROOT/scripts/atspi_tree.sh" "$STAGE/usr/lib/telvaro/telvaro" "$BUILD_DIR/atspi-portable.txt"
  diff -u "$BUILD_DIR/atspi-native.txt" "$BUILD_DIR/atspi-portable.txt" >&2 ||
    die "the portable program's accessibility tree differs from the native one's"
  named=$(grep -Ec ': .+$' "$BUILD_DIR/atspi-portable.txt" || true)
  grep -q 'push button: .' "$BUILD_DIR/atspi-portable.txt" || die "the accessibility tree names no button"
  say "Telvaro, portable: the same accessibility tree as the native program, $(wc -l <"$BUILD_DIR/atspi-portable.txt") nodes, $named named"
}

# rpmlint finds nothing above a warning (each warning it gives is explained in
# docs/linux-portable.md), and no requirement names a glibc above the floor.
check_rpm() {
  local rpm=$DIST_DIR/$RPM_NAME requires version
  rpmlint --version >/dev/null 2>&1 || ensure_packages rpmlint
  # Its status counts warnings too; what it printed is judged below.
  rpmlint -c "$ROOT/packaging/portable/rpmlint.toml" "$rpm" >"$BUILD_DIR/rpmlint.log" 2>&1 || true
  sed -n '/: [EW]: /p; /packages and .* checked/p' "$BUILD_DIR/rpmlint.log"
  grep -q '1 packages and 0 specfiles checked' "$BUILD_DIR/rpmlint.log" ||
    { cat "$BUILD_DIR/rpmlint.log" >&2; die "rpmlint did not check $RPM_NAME"; }
  ! grep -Eq '^[^ ]+: E: ' "$BUILD_DIR/rpmlint.log" || die "rpmlint finds errors in $RPM_NAME"
  requires=$(rpm -qpR "$rpm")
  echo "$requires" | sed 's/^/  requires: /'
  for version in $(echo "$requires" | grep -o 'GLIBC_[0-9][0-9.]*' | sed 's/GLIBC_//' | sort -uV); do
    [ "$(printf '%s\n%s\n' "$version" "$GLIBC_FLOOR" | sort -V | tail -n1)" = "$GLIBC_FLOOR" ] ||
      die "$RPM_NAME requires glibc $version, above $GLIBC_FLOOR"
  done
  ! echo "$requires" | grep -Eq 'libstdc\+\+|libgcc_s|GLIBCXX|CXXABI' || die "$RPM_NAME requires the C++ runtime"
  # Installed into a scratch database and tree, its files are the Debian package's.
  rpm -qpl "$rpm" | grep -qx /usr/lib/telvaro/TELVARO || die "$RPM_NAME has no /usr/lib/telvaro/TELVARO"
  rpm -qpl "$rpm" | grep -qx /usr/bin/telvaro || die "$RPM_NAME has no telvaro command"
}

# lintian finds nothing; in the root (Astra Linux SE 1.7's Debian base, as far
# as the archive still serves one) apt-get installs the package, its command
# runs, and removal takes every file of it away again.
check_deb() {
  local deb=/tmp/$DEB_NAME output path
  ensure_packages lintian
  lintian --fail-on error,warning "$DIST_DIR/$DEB_NAME"
  cp "$DIST_DIR/$DEB_NAME" "$SYSROOT$deb"
  CLEANUP+=("$SYSROOT$deb")
  # Without the recommended calculator and editor, which would bring a desktop
  # into the build root: every dependency is there already, so the package
  # alone is new.
  in_root DEBIAN_FRONTEND=noninteractive apt-get -q -y --no-install-recommends install "$deb" \
    >"$BUILD_DIR/deb-install.log" || { cat "$BUILD_DIR/deb-install.log"; die "apt-get install ./$DEB_NAME failed in the root"; }
  grep -q '^0 upgraded, 1 newly installed' "$BUILD_DIR/deb-install.log" ||
    { cat "$BUILD_DIR/deb-install.log"; die "apt-get installed more than $DEB_NAME in the root"; }
  [ -x "$SYSROOT/usr/lib/telvaro/TELVARO" ] || die "the installed package has no program"
  [ -L "$SYSROOT/usr/bin/telvaro" ] || die "the installed package has no telvaro command"
  # Without a display, the installed command says so and ends.
  if output=$(in_root env HOME=/nonexistent telvaro 2>&1); then die "telvaro started without an X server"; fi
  grep -q 'X-сервер' <<<"$output" || die "the installed telvaro said: $output"
  in_root DEBIAN_FRONTEND=noninteractive apt-get -q -y purge telvaro-portable >>"$BUILD_DIR/deb-install.log"
  for path in /usr/lib/telvaro /usr/bin/telvaro /usr/share/doc/telvaro-portable; do
    [ ! -e "$SYSROOT$path" ] || die "removing the package left $path behind"
  done
  say "Telvaro, portable: $DEB_NAME installed, ran and was removed in the root"
}
