#!/usr/bin/env bash
# What a system may lack, and the launcher's messages for it. Sourced by
# scripts/portable.sh.
#
# Reads BUILD_DIR, SYSROOT, IN_BUILD and MOUNTS, and the functions of root.sh
# and display.sh. Writes BUILD_DIR/missing/ and BUILD_DIR/launcher-*.png.
# Defines:
#   check_missing_pieces    no X server, a refusing one, missing and old libraries
#   check_message_windows WORK   the message in a window, with and without a
#                           message tool

# The launcher's messages for what a system may lack, each on standard error in
# Russian and English and ending the program with status 127, not a crash: no
# X server, one that refuses the program, two missing xcb libraries (their
# files hidden in the root) with the command that installs them on each family
# of systems (the root's /etc/os-release replaced for a run), and an xkbcommon
# older than the program needs (a stand-in that has only its first symbol
# version, 0.5.0). Then, as a menu starts it (no terminal), the message in a
# window: a message tool's, and the launcher's own where the system has none.
check_missing_pieces() {
  local launcher=$IN_BUILD/bin/telvaro work=$BUILD_DIR/missing file library release family expected
  local hidden=(libxcb-icccm.so.4 libxcb-keysyms.so.1)
  say "Telvaro, portable: what a system may lack"
  rm -rf "$work"
  mkdir -p "$work/home"
  expect_refusal() { # WHAT PATTERN [NAME=VALUE...]: the launcher ends with a message matching PATTERN
    local what=$1 pattern=$2 status=0
    shift 2
    in_root env HOME="$IN_BUILD/missing/home" "$@" "$launcher" >"$work/out" 2>&1 </dev/null || status=$?
    [ "$status" -eq 127 ] || { cat "$work/out" >&2; die "$what: status $status, not 127"; }
    grep -q '^Телваро не может запуститься: ' "$work/out" || { cat "$work/out" >&2; die "$what: no message in Russian"; }
    grep -q '^Telvaro cannot start: ' "$work/out" || { cat "$work/out" >&2; die "$what: no message in English"; }
    grep -Eq -- "$pattern" "$work/out" || { cat "$work/out" >&2; die "$what: the message does not name $pattern"; }
    sed 's/^/    /' "$work/out"
  }
  expect_refusal "no DISPLAY" 'X-сервером по адресу DISPLAY=:' DISPLAY=
  expect_refusal "no X server on the display" 'no X server answers at DISPLAY=:4711' DISPLAY=:4711
  # A server that wants a key the program lacks.
  in_root sh -c "xauth -f /tmp/telvaro-missing.auth add :0 . \$(mcookie)" >/dev/null 2>&1
  CLEANUP+=("$SYSROOT/tmp/telvaro-missing.auth")
  (root_exec Xvfb -displayfd 3 -auth /tmp/telvaro-missing.auth -nolisten tcp 3>"$work/auth-display" 2>/dev/null) &
  CLEANUP_PIDS+=("$!")
  wait_for 30 test -s "$work/auth-display" || die "Xvfb with a key did not start"
  expect_refusal "a refused connection" "refuses the connection.*XAUTHORITY.*xhost" \
    DISPLAY=":$(cat "$work/auth-display")" XAUTHORITY=/dev/null
  ! grep -q 'нет связи' "$work/out" || die "a refused connection is reported as no X server"
  stop_processes
  # Missing libraries: their files in the root are, for these runs, empty ones.
  for library in "${hidden[@]}"; do
    grep -q "{\"$library\"" "$BUILD_DIR/packaging/portable/launcher_needs.inc" || die "the program needs no $library"
    file=$(in_root sh -c "readlink -f \$(ldconfig -p | awk '\$1 == \"$library\" { print \$NF; exit }')")
    [ -n "$file" ] || die "no $library in the root"
    mount --bind /dev/null "$SYSROOT$file"
    MOUNTS+=("$SYSROOT$file")
  done
  release=$(in_root readlink -f /etc/os-release)
  while IFS='|' read -r family expected; do
    case "$family" in
      debian) cp "$SYSROOT$release" "$work/os-release" ;;
      astra) printf 'NAME="Astra Linux"\nID=astra\nID_LIKE=debian\nVERSION_ID=1.7_x86-64\n' >"$work/os-release" ;;
      redos) printf 'NAME="RED OS"\nVERSION="7.3"\nID="redos"\nID_LIKE="rhel fedora"\n' >"$work/os-release" ;;
      alt) printf 'NAME="ALT Workstation"\nID=altlinux\nVERSION_ID=10.1\n' >"$work/os-release" ;;
      unknown) printf 'NAME="Some Linux"\nID=somelinux\n' >"$work/os-release" ;;
    esac
    mount --bind "$work/os-release" "$SYSROOT$release"
    MOUNTS+=("$SYSROOT$release")
    expect_refusal "missing libraries on $family" "lacks the libraries ${hidden[0]}, ${hidden[1]}" DISPLAY=:4711
    # The command, on a line of its own in both languages; the files for a system not known.
    if [ "$family" = unknown ]; then
      grep -Fq "$expected" "$work/out" || { cat "$work/out" >&2; die "missing libraries on $family: no \"$expected\""; }
    else
      [ "$(grep -Fxc "    $expected" "$work/out")" -eq 2 ] ||
        { cat "$work/out" >&2; die "missing libraries on $family: \"$expected\" not given in both languages"; }
    fi
    umount "$SYSROOT$release"
  done <<'FAMILIES'
debian|apt-get install libxcb-icccm4 libxcb-keysyms1
astra|apt-get install libxcb-icccm4 libxcb-keysyms1
redos|dnf install 'libxcb-icccm.so.4()(64bit)' 'libxcb-keysyms.so.1()(64bit)'
alt|apt-get install 'libxcb-icccm.so.4()(64bit)' 'libxcb-keysyms.so.1()(64bit)'
unknown|64-bit files: libxcb-icccm.so.4, libxcb-keysyms.so.1.
FAMILIES
  # Seen where no terminal is: in the session's log and in a window.
  grep -q 'telvaro: Telvaro cannot start: the system lacks the libraries' "$work/home/.xsession-errors" ||
    die "the launcher wrote nothing to ~/.xsession-errors"
  check_message_windows "$work"
  for library in "${hidden[@]}"; do
    file=$(in_root sh -c "readlink -f \$(ldconfig -p | awk '\$1 == \"$library\" { print \$NF; exit }')")
    umount "$SYSROOT$file"
  done
  # An old xkbcommon: a library of that name with only xkb_context_new, of 0.5.0.
  printf 'V_0.5.0 { global: xkb_context_new; local: *; };\n' >"$work/old.map"
  printf 'void *xkb_context_new(int flags) { (void)flags; return 0; }\n' >"$work/old.c"
  in_root gcc -shared -fPIC -Wl,-soname,libxkbcommon.so.0 -Wl,--version-script="$IN_BUILD/missing/old.map" \
    -o "$IN_BUILD/missing/libxkbcommon.so.0" "$IN_BUILD/missing/old.c"
  file=$(in_root sh -c "readlink -f \$(ldconfig -p | awk '\$1 == \"libxkbcommon.so.0\" { print \$NF; exit }')")
  mount --bind "$work/libxkbcommon.so.0" "$SYSROOT$file"
  MOUNTS+=("$SYSROOT$file")
  expect_refusal "an old xkbcommon" 'too old.*libxkbcommon.so.0' DISPLAY=:4711
  umount "$SYSROOT$file"
}

# The launcher started as the menu starts it, with no terminal, under openbox
# in the root, while libraries are missing: a message tool shows the message
# (a stand-in zenity that notes what it was given), else xmessage, else the
# launcher's own window (no tool on PATH); each window is closed as a teacher
# closes it, and the launcher then ends with status 127.
check_message_windows() {
  local work=$1 tools=$IN_BUILD/missing/tools status window
  say "Telvaro, portable: the message in a window, with and without a message tool"
  start_display root "$work"
  mkdir -p "$work/tools" "$work/empty"
  printf '#!/bin/sh\nprintf "%%s\\n" "$@" >%s/zenity.args\n' "$IN_BUILD/missing" >"$work/tools/zenity"
  chmod 755 "$work/tools/zenity"
  in_root env HOME="$IN_BUILD/missing/home" DISPLAY="$DISPLAY" PATH="$tools:/usr/bin:/bin" "$IN_BUILD/bin/telvaro" \
    </dev/null >/dev/null 2>&1 && die "the launcher started the program without its libraries"
  grep -q '^--error$' "$work/zenity.args" || die "the launcher did not show its message with zenity"
  grep -q 'apt-get install libxcb-icccm4 libxcb-keysyms1' "$work/zenity.args" ||
    die "zenity's message names no package: $(cat "$work/zenity.args")"
  for tool in xmessage own; do
    local path=/usr/bin:/bin name='^(Telvaro|Телваро)$'
    [ "$tool" = own ] && path=$IN_BUILD/missing/empty
    (cd / && status=0 && in_root env HOME="$IN_BUILD/missing/home" DISPLAY="$DISPLAY" PATH="$path" \
      "$IN_BUILD/bin/telvaro" </dev/null >"$work/$tool.out" 2>&1 || status=$?; echo "$status" >"$work/$tool.status") &
    CLEANUP_PIDS+=("$!")
    window=""
    wait_for 20 sh -c "xdotool search --onlyvisible --name '$name' >/dev/null" ||
      die "no window for the launcher's message ($tool)"
    window=$(xdotool search --onlyvisible --name "$name" | head -n1)
    if [ "$tool" = xmessage ]; then
      xprop -id "$window" WM_CLASS | grep -q '"Xmessage"' || die "the window is not xmessage's"
    else
      [ "$(window_title "$window")" = Телваро ] || die "the launcher's own window is not titled Телваро"
      ! xprop -id "$window" WM_CLASS | grep -q '"Xmessage"' || die "xmessage ran though PATH had none"
    fi
    sleep 0.5
    import -window "$window" "$BUILD_DIR/launcher-$tool.png"
    # Enter as the keyboard gives it (X clients may ignore sent key events).
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key Return
    wait_for 10 test -s "$work/$tool.status" || die "the $tool window did not close on Enter"
    status=$(cat "$work/$tool.status")
    [ "$status" -eq 127 ] || die "the launcher ended with $status after its $tool window"
  done
  stop_processes
  say "Telvaro, portable: the message shown by zenity, xmessage and the launcher's own window (build-portable/launcher-*.png)"
}
