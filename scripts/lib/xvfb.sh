#!/usr/bin/env bash
# Sourced wherever programs run on a virtual X display of their own: the
# scripts, the benchmarks, the title-bar test, the package check and the
# Windows smoke run.
#
# Reads LAYOUT_TABLE (the main window's layout table; default
# BUILD_DIR/main_window_layout.tsv, BUILD_DIR default .). Sets DISPLAY,
# XVFB_PID, OPENBOX_PID and work as below, adds to cleanup.sh's lists, and
# defines:
#
#   scratch_session                 a scratch folder in $work, removed at exit,
#                                   when every process in CLEANUP_PIDS is stopped
#                                   (cleanup.sh)
#   start_xvfb WORK_DIR [RUN...]    Xvfb on a display number it finds free; exports
#                                   DISPLAY, the server's id in XVFB_PID (and in
#                                   CLEANUP_PIDS); RUN, a command that execs its
#                                   arguments, starts it elsewhere (in a chroot)
#   start_openbox WORK_DIR [RUN...] openbox on that display, once it manages windows;
#                                   its id in OPENBOX_PID (and in CLEANUP_PIDS)
#   wait_for SECONDS COMMAND...     retries the command every 0.05 s until it succeeds
#   wait_for_window SECONDS CLASS   prints the first shown window whose class name
#                                   matches the pattern CLASS; fails when none comes
#   wait_for_other_window SECONDS CLASS WINDOW [TITLE]
#                                   the same for a window other than WINDOW (titled
#                                   TITLE, when given)
#   window_title WINDOW             its title as the window manager shows it
#                                   (_NET_WM_NAME, UTF-8)
#   control_geometry WINDOW NAME    WxH+X+Y of the main window's control NAME in pixels
#   menu_bar_height WINDOW          the pixels of the main window above its client area
#   click_control WINDOW NAME       clicks the centre of the main window's control NAME
#   twips_geometry WINDOW LEFT TOP WIDTH HEIGHT
#   click_twips WINDOW LEFT TOP WIDTH HEIGHT
#                                   the same for a box given in twips on the client area
#   enter_starts_run WINDOW WORK_DIR
#                                   once the scene is at rest, presses Enter until the
#                                   scene moves (three tries); prints the pixels that
#                                   changed, fails when it never moves (needs
#                                   ImageMagick)
#
# Where the main window's controls stand comes from the program itself: its
# layout table (devtools/), one line a named control, "NAME LEFT TOP WIDTH
# HEIGHT" in twips (15 to a pixel) on the window's client area, which starts
# below the menu bar. A native build writes it as BUILD/main_window_layout.tsv
# (and builds it when first asked, if it is missing).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/cleanup.sh"

scratch_session() {
  work=$(mktemp -d)
  CLEANUP+=("$work")
  cleanup_at_exit
}

wait_for() {
  local tries=$(($1 * 20))
  shift
  while ! "$@" 2>/dev/null; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.05
  done
}

start_xvfb() {
  local work=$1
  shift
  local run=("${@:-exec}")
  # Xvfb picks a free display number and writes it to file descriptor 3 once it is ready.
  ("${run[@]}" Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log") &
  XVFB_PID=$!
  CLEANUP_PIDS+=("$XVFB_PID")
  local _
  for _ in $(seq 300); do
    [ -s "$work/display" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; die "Xvfb did not start"; }
  export DISPLAY=":$(head -n1 "$work/display")"
}

start_openbox() {
  local work=$1
  shift
  local run=("${@:-exec}")
  ("${run[@]}" env DISPLAY="$DISPLAY" openbox --sm-disable >"$work/openbox.log" 2>&1) &
  OPENBOX_PID=$!
  CLEANUP_PIDS+=("$OPENBOX_PID")
  wait_for 30 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    { cat "$work/openbox.log" >&2; die "openbox did not start"; }
}

wait_for_window() {
  local tries=$(($1 * 10)) class=$2 id
  while [ "$tries" -gt 0 ]; do
    id=$(xdotool search --onlyvisible --classname "$class" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    tries=$((tries - 1))
    sleep 0.1
  done
  return 1
}

wait_for_other_window() {
  local tries=$(($1 * 10)) class=$2 except=$3 title=${4-} id
  while [ "$tries" -gt 0 ]; do
    for id in $(xdotool search --onlyvisible --classname "$class" 2>/dev/null || true); do
      [ "$id" != "$except" ] || continue
      if [ -z "${4+given}" ] || [ "$(window_title "$id")" = "$title" ]; then
        echo "$id"
        return 0
      fi
    done
    tries=$((tries - 1))
    sleep 0.1
  done
  return 1
}

window_title() {
  xprop -id "$1" -notype _NET_WM_NAME 2>/dev/null | sed -nE 's/^[^"]*"(.*)"$/\1/p'
}

# Pixels from twips, rounded to the nearest.
twips_px() { echo $((($1 + 7) / 15)); }

# "LEFT TOP WIDTH HEIGHT" of a control of the main window, in twips.
control_twips() {
  local table=${LAYOUT_TABLE:-${BUILD_DIR:-.}/main_window_layout.tsv} row
  # A build that made the program alone (scripts/run.sh) makes its table now.
  if [ ! -f "$table" ] && [ -f "$(dirname "$table")/CMakeCache.txt" ]; then
    cmake --build "$(dirname "$table")" --target main_window_layout_table >&2 || true
  fi
  [ -f "$table" ] || die "No layout table at $table (the build's target main_window_layout_table writes it)."
  row=$(awk -F'\t' -v name="$1" '$1 == name { print $2, $3, $4, $5; exit }' "$table")
  [ -n "$row" ] || die "The layout table $table has no control $1."
  echo "$row"
}

# The height of the menu bar: what of the window is not its client area.
menu_bar_height() {
  local HEIGHT client
  client=$(control_twips client) || return 1
  eval "$(xdotool getwindowgeometry --shell "$1" | grep '^HEIGHT=')"
  set -- $client
  echo $((HEIGHT - $(twips_px "$4")))
}

twips_geometry() {
  local menu_bar
  menu_bar=$(menu_bar_height "$1") || return 1
  echo "$(twips_px "$4")x$(twips_px "$5")+$(twips_px "$2")+$(($(twips_px "$3") + menu_bar))"
}

click_twips() {
  local menu_bar
  menu_bar=$(menu_bar_height "$1") || return 1
  xdotool mousemove --window "$1" "$(twips_px $(($2 + $4 / 2)))" $(($(twips_px $(($3 + $5 / 2))) + menu_bar)) click 1
}

control_geometry() {
  local box
  box=$(control_twips "$2") || return 1
  # shellcheck disable=SC2086 # four numbers
  twips_geometry "$1" $box
}

click_control() {
  local box
  box=$(control_twips "$2") || return 1
  # shellcheck disable=SC2086 # four numbers
  click_twips "$1" $box
}

# Pixels of the scene box, Majatnik, where only the bob, its string and its
# arrows move, that differ from WORK/scene-before.png.
scene_changed() {
  import -window "$1" "$2/now.png"
  convert "$2/now.png" -crop "$3" +repage "$2/scene-now.png"
  compare -metric AE "$2/scene-before.png" "$2/scene-now.png" null: 2>&1 | awk '{ printf "%d", $1 }' || true
}

enter_starts_run() {
  local window=$1 work=$2 scene changed attempt
  scene=$(control_geometry "$window" Majatnik) || return 1
  # The scene at rest, once it is drawn: two pictures in a row alike.
  import -window "$window" "$work/before.png"
  convert "$work/before.png" -crop "$scene" +repage "$work/scene-before.png"
  for _ in $(seq 40); do
    sleep 0.5
    changed=$(scene_changed "$window" "$work" "$scene")
    [ "${changed:-1}" -eq 0 ] 2>/dev/null && break
    cp "$work/scene-now.png" "$work/scene-before.png"
  done
  # Enter again only while nothing moves: a key lost on the way to a window that
  # was still taking the focus must not fail the run, and a second Enter must
  # not stop a run that did start.
  changed=0
  for attempt in 1 2 3; do
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" || true
    xdotool key --window "$window" Return
    for _ in $(seq 10); do
      sleep 0.5
      changed=$(scene_changed "$window" "$work" "$scene")
      [ "${changed:-0}" -gt 100 ] 2>/dev/null && break 2
    done
  done
  echo "${changed:-0}"
  [ "${changed:-0}" -gt 100 ] 2>/dev/null
}
