#!/usr/bin/env bash
# The unpacked tarball's program as a learner sees it: the desktop builds'
# smoke run (scripts/lib/smoke.sh) in the root and on this system, and the
# same windows whatever fonts the system has. Sourced by scripts/portable.sh.
#
# Reads BUILD_DIR, DIST_DIR, TAR_NAME, VERSION, SYSROOT and MOUNTS, and the
# functions of root.sh, display.sh and scripts/lib/smoke.sh. Writes
# BUILD_DIR/smoke-{root,host}.png and BUILD_DIR/fonts-*.png. Defines:
#   portable_smoke_run root|host   the smoke run there, then Alt+Ф under a
#                                  Russian layout
#   check_fonts     the main window and About alike with DejaVu alone, no font
#                   and the root's own

# The unpacked tarball's program, started as a learner starts it, from a folder
# whose path has Cyrillic letters and blanks, with a Russian locale, under
# openbox, in the root or on this system: the smoke run (titled «Телваро»,
# Enter starts a run, the toolbar's first button opens the help file beside
# the program), then Alt+Ф under a Russian layout.
portable_smoke_run() { # root|host
  local where=$1 work folder explanation run=() shown
  work=$(mktemp -d "${TMPDIR:-/tmp}/telvaro-smoke.XXXXXX")
  CLEANUP+=("$work")
  if [ "$where" = root ]; then
    folder="/tmp/Школа/Телваро $VERSION"
    rm -rf "$SYSROOT/tmp/Школа"
    CLEANUP+=("$SYSROOT/tmp/Школа")
    mkdir -p "$SYSROOT$folder"
    tar -xzf "$DIST_DIR/$TAR_NAME" -C "$SYSROOT$folder" --strip-components=1
    run=(root_exec)
    explanation=$SYSROOT$folder/TELVARO.HLP
  else
    folder="$work/Школа/Телваро $VERSION"
    mkdir -p "$folder"
    tar -xzf "$DIST_DIR/$TAR_NAME" -C "$folder" --strip-components=1
    explanation=$folder/TELVARO.HLP
  fi
  # A help window is titled with its file's title.
  explanation=$(sed -n 's:.*<title>\(.*\)</title>.*:\1:p' "$explanation" | head -n1)
  [ -n "$explanation" ] || die "the unpacked TELVARO.HLP has no title"
  say "Telvaro, portable: smoke run in the $where from «$folder»"
  start_display "$where" "$work"
  # Started from another folder, as the menu starts it.
  RUN_SECONDS=2 smoke_run "the $where" "$work" '^TELVARO$' "$explanation" "$BUILD_DIR/smoke-$where.png" \
    "${run[@]}" env DISPLAY="$DISPLAY" LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 HOME=/tmp XDG_RUNTIME_DIR= "$folder/telvaro"
  # Under a Russian keyboard layout, read through xkbcommon, Alt+Ф opens «Файл».
  setxkbmap -layout ru
  shown=$(xdotool search --onlyvisible --classname '^TELVARO$' 2>/dev/null | wc -l)
  xdotool windowactivate --sync "$SMOKE_WINDOW" 2>/dev/null || xdotool windowfocus --sync "$SMOKE_WINDOW" || true
  xdotool key --window "$SMOKE_WINDOW" alt+Cyrillic_ef
  wait_for 5 sh -c "[ \$(xdotool search --onlyvisible --classname '^TELVARO\$' | wc -l) -gt $shown ]" ||
    die "Alt+Ф under the Russian layout opened no menu ($where)"
  say "Telvaro, portable: in the $where the run moved $SMOKE_MOVED pixels; the help «$SMOKE_HELP_TITLE» opened from beside the program; Alt+Ф opened «Файл»"
  stop_processes
}

# The program looks the same whatever fonts the system has, since it carries
# its own: in the root with DejaVu alone (the Liberation folder hidden) and
# with no font at all (/usr/share/fonts hidden), the main window and About are
# the same picture, pixel for pixel. With the root's own Liberation 1.07 (Qt
# takes a system's face before a bundled one of the same name and style) they
# differ only in glyphs of the same widths: under 1 % of their pixels, where a
# face of other widths moves every text. The exercise, whose numbers are
# random, is only pictured (build-portable/fonts-*.png).
check_fonts() {
  local work=$BUILD_DIR/fonts-check fonts case window shown
  say "Telvaro, portable: the same windows with the system's fonts, DejaVu alone and none"
  rm -rf "$work" "$SYSROOT/tmp/telvaro-fonts"
  mkdir -p "$work/empty" "$SYSROOT/tmp/telvaro-fonts"
  CLEANUP+=("$SYSROOT/tmp/telvaro-fonts")
  tar -xzf "$DIST_DIR/$TAR_NAME" -C "$SYSROOT/tmp/telvaro-fonts" --strip-components=1
  # fontconfig, run as root, would write the caches of the hidden folders into
  # the root's own: it writes into a copy for these runs.
  cp -a "$SYSROOT/var/cache/fontconfig" "$work/fontconfig-cache"
  mount --bind "$work/fontconfig-cache" "$SYSROOT/var/cache/fontconfig"
  MOUNTS+=("$SYSROOT/var/cache/fontconfig")
  for case in system dejavu none; do
    fonts=""
    case "$case" in
      dejavu) fonts=/usr/share/fonts/truetype/liberation ;;
      none) fonts=/usr/share/fonts ;;
    esac
    if [ -n "$fonts" ]; then
      [ -d "$SYSROOT$fonts" ] || die "the root has no $fonts"
      mount --bind "$work/empty" "$SYSROOT$fonts"
      MOUNTS+=("$SYSROOT$fonts")
    fi
    start_display root "$work"
    (cd / && root_exec env DISPLAY="$DISPLAY" LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 HOME=/tmp/telvaro-fonts \
      XDG_RUNTIME_DIR= /tmp/telvaro-fonts/telvaro) >"$work/$case.log" 2>&1 &
    CLEANUP_PIDS+=("$!")
    window=$(wait_for_window 30 '^TELVARO$') || { cat "$work/$case.log" >&2; die "no main window ($case fonts)"; }
    sleep 1
    import -window "$window" "$BUILD_DIR/fonts-$case-main.png"
    # About from the Help menu, as the keyboard reaches it (Alt, the last
    # menu, Enter, «О»), and closed with Esc.
    setxkbmap -layout ru
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key alt
    sleep 0.3
    xdotool key Left Return
    sleep 0.5
    xdotool key Cyrillic_o
    shown=$(wait_for_other_window 10 '^TELVARO$' "$window") || die "About did not open ($case fonts)"
    sleep 1
    import -window "$shown" "$BUILD_DIR/fonts-$case-about.png"
    xdotool windowactivate --sync "$shown" 2>/dev/null || true
    xdotool key Escape
    wait_for 10 sh -c "[ \$(xdotool search --onlyvisible --classname '^TELVARO\$' | wc -l) -eq 1 ]" ||
      die "About did not close on Esc ($case fonts)"
    # The exercise from its toolbar button.
    click_control "$window" button1
    shown=$(wait_for_other_window 10 '^TELVARO$' "$window") || die "the exercise did not open ($case fonts)"
    sleep 1
    import -window "$shown" "$BUILD_DIR/fonts-$case-exercise.png"
    stop_processes
    if [ -n "$fonts" ]; then umount "$SYSROOT$fonts"; fi
  done
  umount "$SYSROOT/var/cache/fontconfig"
  local differ pixels
  for shown in main about; do
    differ=$(compare -metric AE "$BUILD_DIR/fonts-dejavu-$shown.png" "$BUILD_DIR/fonts-none-$shown.png" null: 2>&1 |
      awk '{ printf "%d", $1 }') || true
    [ "${differ:-1}" -eq 0 ] || die "$shown with no font differs from it with DejaVu alone in ${differ:-?} pixels"
    differ=$(compare -metric AE "$BUILD_DIR/fonts-system-$shown.png" "$BUILD_DIR/fonts-none-$shown.png" null: 2>&1 |
      awk '{ printf "%d", $1 }') || true
    pixels=$(identify -format '%[fx:w*h]' "$BUILD_DIR/fonts-none-$shown.png")
    [ "${differ:-$pixels}" -lt $((pixels / 100)) ] ||
      die "$shown with no font differs from it with the root's fonts in ${differ:-?} of $pixels pixels"
    say "Telvaro, portable: $shown the same with DejaVu alone and no font; $differ of $pixels pixels differ from it with the root's Liberation 1.07"
  done
}
