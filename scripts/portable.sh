#!/usr/bin/env bash
# Builds the portable Linux program, for systems older than Debian 12 (glibc
# 2.28 and later: Astra Linux SE 1.7, «Альт», РЕД ОС), on Debian 12:
#   1. once, a Debian 11 (bullseye) root with the packages a build needs and
#      this machine's CMake, and a static Qt for X11 from Debian's Qt source
#      built in it; both cached outside the source tree;
#   2. Telvaro and every test suite built in that root against that Qt, the
#      suites run there;
#   3. checks of the program from outside: the glibc versions it needs, a smoke
#      run in the root and on this system, a start from a Cyrillic folder, the
#      messages for a missing X server or library, the accessibility tree;
#   4. dist/telvaro-<v>-linux-x86_64.tar.gz, dist/telvaro-<v>-1.x86_64.rpm and
#      dist/telvaro-portable_<v>_amd64.deb, each checked (lintian, rpmlint, an
#      install and removal in the root).
#
#   bash scripts/portable.sh         all of it
#   bash scripts/portable.sh qt      only the caches (step 1)
#   bash scripts/portable.sh root    only the root's cache
#   bash scripts/portable.sh workflow  the caches, then in the root the preset
#                                    "portable"'s workflow (configure, build, test)
#
# Settings from the environment: TELVARO_PORTABLE_ROOT (the root's cache
# folder), TELVARO_PORTABLE_QT_DIR (the Qt cache folder), BUILD_DIR (default
# build-portable/), DIST_DIR (default dist/), JOBS (default 4) and QT_JOBS
# (default 6, for the caches).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Fewer jobs than cores by default: the build in the root is the heavier.
JOBS=${JOBS:-4}
source "$ROOT/scripts/lib/cross_qt.sh"
source "$ROOT/scripts/lib/xvfb.sh"
source "$ROOT/scripts/lib/licence_files.sh"
source "$ROOT/scripts/lib/handouts.sh"
SYSROOT=${TELVARO_PORTABLE_ROOT:-$TELVARO_CACHE/bullseye-root}
QT_DIR=${TELVARO_PORTABLE_QT_DIR:-$TELVARO_CACHE/qt6-xcb-portable-$QT_VERSION}
BUILD_DIR=${BUILD_DIR:-$ROOT/build-portable}
QT_JOBS=${QT_JOBS:-6}
SUITE=bullseye
# Where the caches, the source and the build appear inside the root: the preset
# "portable" names IN_QT and IN_BUILD too.
IN_QT=/opt/telvaro-qt IN_SRC=/telvaro/src IN_BUILD=/telvaro/build
# The root carries this once complete; a half-made one of ours is made again,
# and a folder the scripts did not make is left alone (own_folder).
ROOT_DONE=$SYSROOT/.telvaro-root-complete
# The highest glibc symbol version the program may need: Astra Linux SE 1.7's.
GLIBC_FLOOR=2.28
VERSION="" TAR_NAME="" RPM_NAME="" DEB_NAME=""

fail() { echo "portable: $*" >&2; exit 1; }

# The mounts, the last made first, undone once the processes have ended and
# before the folders go.
MOUNTS=()
unmount_all() {
  local i
  for ((i = ${#MOUNTS[@]} - 1; i >= 0; i--)); do umount -R "${MOUNTS[i]}" 2>/dev/null || umount -lR "${MOUNTS[i]}" 2>/dev/null || true; done
}
CLEANUP_HOOKS+=(unmount_all)
cleanup_at_exit

# The machine's own Debian mirror, as its apt sources name it: the main archive
# and the security archive.
mirror() { # main|security
  local file line uri
  for file in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list; do
    [ -f "$file" ] || continue
    while read -r line; do
      case "$line" in
        URIs:*) uri=${line#URIs:} ;;
        deb\ *) uri=$(awk '{ for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; exit } }' <<<"$line") ;;
        *) continue ;;
      esac
      uri=$(echo "$uri" | awk '{ print $1 }')
      case "$1:$uri" in
        security:*-security | security:*-security/) echo "${uri%/}"; return 0 ;;
        main:*-security | main:*-security/) ;;
        main:*debian | main:*debian/) echo "${uri%/}"; return 0 ;;
      esac
    done <"$file"
  done
  return 1
}

mount_bind() { # FROM TO [ro]
  mkdir -p "$2"
  mount --bind "$1" "$2"
  MOUNTS+=("$2")
  [ "${3:-}" != ro ] || mount -o remount,bind,ro "$2"
}

# The root's kernel file systems, mounted once a run, by the script itself (not
# in a subshell, whose list of mounts would be lost).
mount_root() {
  if mountpoint -q "$SYSROOT/proc"; then return 0; fi
  mount -t proc proc "$SYSROOT/proc"
  MOUNTS+=("$SYSROOT/proc")
  mount --rbind /dev "$SYSROOT/dev"
  mount --make-rslave "$SYSROOT/dev"
  MOUNTS+=("$SYSROOT/dev")
  mount -t sysfs sysfs "$SYSROOT/sys"
  MOUNTS+=("$SYSROOT/sys")
}

# A command in the root, with a clean environment; further variables first, as
# in env: in_root [NAME=VALUE...] COMMAND...
in_root() {
  mountpoint -q "$SYSROOT/proc" || fail "the root is not mounted"
  chroot "$SYSROOT" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/opt/cmake/bin:/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin "$@"
}

# A command in the root, in the source's folder there, where cmake and ctest
# find the presets.
in_source() {
  in_root sh -c 'cd "$0" && exec "$@"' "$IN_SRC" "$@"
}

# The same as in_root, as a process that becomes the command (for one started with &, whose
# id is then the command's own); the root must be mounted already.
root_exec() {
  exec chroot "$SYSROOT" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin "$@"
}

# What the root holds: the compilers and the X11, xcb, font and D-Bus headers
# Qt builds against; Boost for the help's numbers; and what the checks run
# there (Xvfb, openbox, xprop, fonts, a Russian locale, dpkg-shlibdeps).
ROOT_PACKAGES=(g++ make ninja-build pkg-config perl python3 file dpkg-dev fakeroot
  libx11-dev libx11-xcb-dev libxcb1-dev libxcb-xkb-dev libxkbcommon-dev libxkbcommon-x11-dev
  libxcb-icccm4-dev libxcb-image0-dev libxcb-keysyms1-dev libxcb-randr0-dev libxcb-render-util0-dev
  libxcb-shape0-dev libxcb-shm0-dev libxcb-sync-dev libxcb-xfixes0-dev libxcb-xinerama0-dev
  libxcb-xinput-dev libxcb-render0-dev libxcb-util-dev libfontconfig1-dev libfreetype6-dev libdbus-1-dev libatspi2.0-dev
  zlib1g-dev libpng-dev libboost-dev xvfb xauth openbox x11-utils fonts-liberation fonts-dejavu-core locales)

# The root's packages, installed where missing (a cached root made before one
# was added to the list gets it too).
root_packages() {
  local missing=() package
  mount_root
  for package in "${ROOT_PACKAGES[@]}"; do
    in_root dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  if [ ${#missing[@]} -eq 0 ]; then return 0; fi
  in_root DEBIAN_FRONTEND=noninteractive apt-get -q update
  in_root DEBIAN_FRONTEND=noninteractive apt-get -q -y --no-install-recommends install "${missing[@]}"
  in_root DEBIAN_FRONTEND=noninteractive apt-get -q clean
}

build_root() {
  local started main security
  if [ -f "$ROOT_DONE" ]; then
    say "Debian 11 root: cached in $SYSROOT"
    root_packages
    return 0
  fi
  own_folder "$SYSROOT" "$(basename "$ROOT_DONE")" || fail "the root's folder $SYSROOT is not the scripts' own"
  started=$(date +%s)
  ensure_packages debootstrap debian-archive-keyring dpkg-dev xz-utils
  main=$(mirror main) || fail "no Debian mirror in the apt sources"
  say "Debian 11 root: making $SYSROOT from $main (once)"
  debootstrap --variant=minbase --keyring=/usr/share/keyrings/debian-archive-keyring.gpg \
    "$SUITE" "$SYSROOT" "$main"
  {
    echo "deb $main $SUITE main"
    echo "deb $main $SUITE-updates main"
    if security=$(mirror security); then echo "deb $security $SUITE-security main"; fi
  } >"$SYSROOT/etc/apt/sources.list"
  cp /etc/resolv.conf "$SYSROOT/etc/resolv.conf" 2>/dev/null || true
  mount_root
  root_packages
  echo 'ru_RU.UTF-8 UTF-8' >"$SYSROOT/etc/locale.gen"
  in_root locale-gen
  install_cmake
  touch "$ROOT_DONE"
  rm -f "$SYSROOT/$OWN_FOLDER_MARK"
  say "Debian 11 root: made in $(seconds_since "$started") s, $(du -sh --one-file-system "$SYSROOT" | cut -f1)"
}

# bullseye's CMake is 3.18, older than the project and a static Qt ask for.
# The host's own CMake 3.25 goes into the root's /opt/cmake instead, with the
# libraries it runs on (glibc among them) and its own dynamic loader, named in
# its program files: it runs there as here, while the compilers it starts are
# the root's own. (Building the same CMake in the root took 4 minutes on 6
# cores; this takes seconds.)
install_cmake() {
  local started dest=$SYSROOT/opt/cmake program file loader
  started=$(date +%s)
  ensure_packages cmake patchelf
  say "CMake $(dpkg-query -W -f='${Version}' cmake): the host's, into the root"
  rm -rf "$dest"
  mkdir -p "$dest/bin" "$dest/lib" "$dest/share"
  cp /usr/bin/cmake /usr/bin/ctest "$dest/bin/"
  loader=$(ldd /usr/bin/cmake | awk '$1 ~ /^\/.*ld-linux/ { print $1 }')
  for file in $(ldd /usr/bin/cmake /usr/bin/ctest | awk '$2 == "=>" && $3 ~ /^\// { print $3 }' | sort -u) "$loader"; do
    cp -L "$file" "$dest/lib/"
  done
  cp -r /usr/share/cmake-"$(cmake --version | sed -n 's/^cmake version \([0-9]*\.[0-9]*\).*/\1/p')" "$dest/share/"
  for program in "$dest"/bin/*; do
    patchelf --set-interpreter "/opt/cmake/lib/$(basename "$loader")" --force-rpath --set-rpath /opt/cmake/lib "$program"
  done
  in_root cmake --version | head -n1
  say "CMake: in the root in $(seconds_since "$started") s"
}

# The cached Qt appears in the root at IN_QT, where its CMake files expect it.
mount_qt() {
  findmnt -rno TARGET "$SYSROOT$IN_QT" >/dev/null 2>&1 || mount_bind "$QT_DIR" "$SYSROOT$IN_QT"
}

# Static Qt for X11 from Debian's Qt source, built in the root with its gcc 10,
# with only what the program and its tests use (Core, Gui, Widgets, Test, the
# xcb and offscreen platforms) and D-Bus loaded at run time for the screen
# reader's AT-SPI bridge. Its moc, rcc and uic are built once, in the root,
# from the source unpacked into the root's /tmp/qt (cross_qt's BUILD).
configure_qt() {
  # Debian's hardening flags (dpkg-buildflags) that matter for a library; not
  # its debugging data or file-name maps.
  local work=$1 hardening="-D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat -Werror=format-security"
  [ -f "$ROOT_DONE" ] || fail "no complete root in $SYSROOT"
  mount_root
  mount_qt
  # Tablet events are off as in the Windows build (Debian's source lacks the
  # header); no session manager, input devices, OpenGL or Vulkan, none of which
  # the program uses; no JPEG reader (every picture is a PNG); no qmake or
  # Android tools (the root builds with CMake). zlib and libpng are the
  # system's: a .deb may not carry copies of libraries Debian ships. Built with
  # the hardening Debian builds its own Qt with (fortified calls, a stack
  # protector), since all of it ends up inside the program.
  in_root sh -c "cd /tmp/qt/build && /tmp/qt/qtbase/configure -prefix $IN_QT \
    -release -static -nomake tests -nomake examples \
    -no-feature-qmake -no-feature-androiddeployqt $QT_UNUSED_FEATURES \
    -xcb -no-opengl -no-feature-vulkan -dbus-runtime -no-icu -no-glib -no-gtk \
    -no-feature-sql -no-feature-network -no-feature-printsupport \
    -no-feature-concurrent -no-feature-xml -no-feature-tabletevent -no-feature-sessionmanager \
    -no-libudev -no-mtdev -no-evdev -no-libinput -no-tslib -no-feature-linuxfb -no-feature-vnc \
    -system-zlib -system-libpng -no-libjpeg -qt-harfbuzz -qt-pcre -system-freetype -fontconfig \
    -- -G Ninja -DCMAKE_C_FLAGS='$hardening' -DCMAKE_CXX_FLAGS='$hardening' \
    >/tmp/qt/configure.log 2>&1 || { tail -n 60 /tmp/qt/configure.log; exit 1; }"
  # The screen reader's bridge needs D-Bus and the AT-SPI headers: without them
  # configure leaves it out with a mere note.
  ! grep -q 'Disabling X11 Accessibility Bridge' "$work/configure.log" ||
    fail "Qt's configure left out the AT-SPI bridge: $(grep 'Accessibility Bridge' "$work/configure.log")"
  in_root sh -c "cd /tmp/qt/build && cmake --build . --parallel $QT_JOBS >/tmp/qt/build.log 2>&1 ||
    { tail -n 60 /tmp/qt/build.log; exit 1; }; cmake --install . >/tmp/qt/install.log 2>&1"
}
build_qt() { cross_qt "the portable program" "$QT_DIR" configure_qt "" "$SYSROOT/tmp/qt"; }

# The source (read-only) and the build folder appear in the root too.
mount_build() {
  mkdir -p "$BUILD_DIR"
  mount_qt
  findmnt -rno TARGET "$SYSROOT$IN_SRC" >/dev/null 2>&1 || mount_bind "$ROOT" "$SYSROOT$IN_SRC" ro
  findmnt -rno TARGET "$SYSROOT$IN_BUILD" >/dev/null 2>&1 || mount_bind "$BUILD_DIR" "$SYSROOT$IN_BUILD"
}

# The faces the program carries, Debian's (this system's), copied where the
# build in the root reads them (the preset's TELVARO_FONT_DIR).
copy_fonts() {
  ensure_packages fonts-liberation2 fonts-dejavu-core
  rm -rf "$BUILD_DIR/fonts"
  mkdir -p "$BUILD_DIR/fonts"
  cp -r /usr/share/fonts/truetype/liberation2 /usr/share/fonts/truetype/dejavu "$BUILD_DIR/fonts/"
}

# Telvaro and every suite, built in the root with its gcc 10 against the cached
# Qt, which the preset "portable" names where it appears there (IN_QT).
build_telvaro() {
  local started
  started=$(date +%s)
  say "Telvaro, portable: building in $BUILD_DIR (in the root)"
  mount_root
  mount_build
  copy_fonts
  in_source cmake --preset portable >"$BUILD_DIR/configure.log" ||
    { cat "$BUILD_DIR/configure.log"; return 1; }
  in_source cmake --build --preset portable --parallel "$JOBS"
  ! grep -q 'dpkg-buildflags not found' "$BUILD_DIR/configure.log" || fail "the root has no dpkg-buildflags: no hardening"
  VERSION=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD_DIR/CMakeCache.txt")
  [ -n "$VERSION" ] || fail "the build has no version"
  [ "$VERSION" = "$(project_version)" ] ||
    fail "the build's version \"$VERSION\" is not the project's, $(project_version)"
  # The main window's layout, which the build wrote in the root: the smoke runs
  # click and crop by it.
  LAYOUT_TABLE=$BUILD_DIR/main_window_layout.tsv
  [ -s "$LAYOUT_TABLE" ] || fail "the build wrote no layout table"
  TAR_NAME=telvaro-$VERSION-linux-x86_64.tar.gz
  RPM_NAME=telvaro-$VERSION-1.x86_64.rpm
  DEB_NAME=telvaro-portable_${VERSION}_amd64.deb
  say "Telvaro, portable: built in $(seconds_since "$started") s"
}

# Every suite, in the root, on the offscreen platform as natively.
run_suites() {
  local started
  started=$(date +%s)
  say "Telvaro, portable: every suite in the root"
  in_source ctest --preset portable -j "$JOBS"
  say "Telvaro, portable: $(in_root ctest --test-dir "$IN_BUILD" -N | sed -n 's/^Total Tests: //p') suites passed in the root in $(seconds_since "$started") s"
}

# What the program and its launcher need of the system's C and C++ libraries:
# no glibc symbol newer than the floor, and no libstdc++ or libgcc_s at all.
check_symbols() {
  local file highest
  for file in "$BUILD_DIR/bin/TELVARO" "$BUILD_DIR/bin/telvaro"; do
    highest=$(objdump -T "$file" | grep -o 'GLIBC_[0-9][0-9.]*' | sed 's/GLIBC_//' | sort -V | tail -n1)
    [ "$(printf '%s\n%s\n' "$highest" "$GLIBC_FLOOR" | sort -V | tail -n1)" = "$GLIBC_FLOOR" ] ||
      fail "$(basename "$file") needs glibc $highest, above $GLIBC_FLOOR: $(objdump -T "$file" | grep -E "GLIBC_$highest" | head -n5)"
    ! objdump -T "$file" | grep -Eq 'GLIBCXX|CXXABI|GCC_[0-9]' ||
      fail "$(basename "$file") needs the system's libstdc++ or libgcc_s"
    say "$(basename "$file"): glibc $highest at most, no libstdc++; needs $(objdump -p "$file" | awk '$1 == "NEEDED" { print $2 }' | paste -sd ' ')"
  done
  # The same as check_artefacts.sh asks of the packed files, here where it is built.
  bash "$ROOT/scripts/check_artefacts.sh" --program "$BUILD_DIR/bin/TELVARO"
}

# Xvfb and openbox on a display they find free, in the root or on this system
# (X clients outside the root reach a server inside it through its abstract
# socket); exports DISPLAY.
start_display() { # root|host WORK
  local where=$1 work=$2 run=(exec)
  if [ "$where" = root ]; then run=(root_exec); fi
  start_xvfb "$work" "${run[@]}" || fail "Xvfb did not start ($where)"
  CLEANUP_PIDS+=("$XVFB_PID")
  start_openbox "$work" "${run[@]}" || fail "openbox did not start ($where)"
  CLEANUP_PIDS+=("$OPENBOX_PID")
}

stop_display() {
  local pid
  for pid in "${CLEANUP_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${CLEANUP_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  CLEANUP_PIDS=()
}

# The unpacked tarball's program, started as a learner starts it, from a folder
# whose path has Cyrillic letters and blanks, with a Russian locale, under
# openbox, in the root or on this system: the main window must be titled
# «Телваро», Enter must start a run that moves the scene, and the toolbar's
# first button must open the help file beside the program.
smoke_run() { # root|host
  local where=$1 work folder program window title changed help="" attempt explanation run=()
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
    run=(exec)
    explanation=$folder/TELVARO.HLP
  fi
  # A help window is titled with its file's title.
  explanation=$(sed -n 's:.*<title>\(.*\)</title>.*:\1:p' "$explanation" | head -n1)
  [ -n "$explanation" ] || fail "the unpacked TELVARO.HLP has no title"
  say "Telvaro, portable: smoke run in the $where from «$folder»"
  start_display "$where" "$work"
  # Started from another folder, as the menu starts it.
  (cd / && "${run[@]}" env DISPLAY="$DISPLAY" LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 HOME=/tmp \
    XDG_RUNTIME_DIR= "$folder/telvaro") >"$work/telvaro.log" 2>&1 &
  CLEANUP_PIDS+=("$!")
  window=$(wait_for_window 30 '^TELVARO$') || { cat "$work/telvaro.log" >&2; fail "no main window ($where)"; }
  title=$(xprop -id "$window" -notype _NET_WM_NAME | sed -E 's/^[^"]*"(.*)"$/\1/')
  [ "$title" = "Телваро" ] || fail "the main window is titled \"$title\", not \"Телваро\" ($where)"
  changed=$(enter_starts_run "$window" "$work") ||
    fail "Enter did not start a run ($where): ${changed:-no} pixels changed"
  sleep 2
  import -window "$window" "$BUILD_DIR/smoke-$where.png"
  # The first of the toolbar's four buttons.
  click_control "$window" button0
  for _ in $(seq 100); do
    for help in $(xdotool search --onlyvisible --classname '^TELVARO$' 2>/dev/null | grep -vx "$window" || true); do
      title=$(xprop -id "$help" -notype _NET_WM_NAME | sed -E 's/^[^"]*"(.*)"$/\1/')
      [ "$title" = "$explanation" ] && break 2
    done
    sleep 0.1
  done
  [ "$title" = "$explanation" ] || fail "the first toolbar button opened no \"$explanation\" ($where)"
  # Under a Russian keyboard layout, read through xkbcommon, Alt+Ф opens «Файл».
  local shown
  setxkbmap -layout ru
  shown=$(xdotool search --onlyvisible --classname '^TELVARO$' 2>/dev/null | wc -l)
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" || true
  xdotool key --window "$window" alt+Cyrillic_ef
  wait_for 5 sh -c "[ \$(xdotool search --onlyvisible --classname '^TELVARO\$' | wc -l) -gt $shown ]" ||
    fail "Alt+Ф under the Russian layout opened no menu ($where)"
  say "Telvaro, portable: in the $where the run moved $changed pixels; the help «$title» opened from beside the program; Alt+Ф opened «Файл»"
  stop_display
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
      [ -d "$SYSROOT$fonts" ] || fail "the root has no $fonts"
      mount --bind "$work/empty" "$SYSROOT$fonts"
      MOUNTS+=("$SYSROOT$fonts")
    fi
    start_display root "$work"
    (cd / && root_exec env DISPLAY="$DISPLAY" LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 HOME=/tmp/telvaro-fonts \
      XDG_RUNTIME_DIR= /tmp/telvaro-fonts/telvaro) >"$work/$case.log" 2>&1 &
    CLEANUP_PIDS+=("$!")
    window=$(wait_for_window 30 '^TELVARO$') || { cat "$work/$case.log" >&2; fail "no main window ($case fonts)"; }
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
    shown=$(wait_for_second_window "$window") || fail "About did not open ($case fonts)"
    sleep 1
    import -window "$shown" "$BUILD_DIR/fonts-$case-about.png"
    xdotool windowactivate --sync "$shown" 2>/dev/null || true
    xdotool key Escape
    wait_for 10 sh -c "[ \$(xdotool search --onlyvisible --classname '^TELVARO\$' | wc -l) -eq 1 ]" ||
      fail "About did not close on Esc ($case fonts)"
    # The exercise from its toolbar button.
    click_control "$window" button1
    shown=$(wait_for_second_window "$window") || fail "the exercise did not open ($case fonts)"
    sleep 1
    import -window "$shown" "$BUILD_DIR/fonts-$case-exercise.png"
    stop_display
    if [ -n "$fonts" ]; then umount "$SYSROOT$fonts"; fi
  done
  umount "$SYSROOT/var/cache/fontconfig"
  local differ pixels
  for shown in main about; do
    differ=$(compare -metric AE "$BUILD_DIR/fonts-dejavu-$shown.png" "$BUILD_DIR/fonts-none-$shown.png" null: 2>&1 |
      awk '{ printf "%d", $1 }') || true
    [ "${differ:-1}" -eq 0 ] || fail "$shown with no font differs from it with DejaVu alone in ${differ:-?} pixels"
    differ=$(compare -metric AE "$BUILD_DIR/fonts-system-$shown.png" "$BUILD_DIR/fonts-none-$shown.png" null: 2>&1 |
      awk '{ printf "%d", $1 }') || true
    pixels=$(identify -format '%[fx:w*h]' "$BUILD_DIR/fonts-none-$shown.png")
    [ "${differ:-$pixels}" -lt $((pixels / 100)) ] ||
      fail "$shown with no font differs from it with the root's fonts in ${differ:-?} of $pixels pixels"
    say "Telvaro, portable: $shown the same with DejaVu alone and no font; $differ of $pixels pixels differ from it with the root's Liberation 1.07"
  done
}

# The first visible window of the program's class other than WINDOW, once it shows.
wait_for_second_window() {
  local id _
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --classname '^TELVARO$' 2>/dev/null || true); do
      [ "$id" = "$1" ] || { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# The installed tree, as the Debian package lays it out (the program and its
# help files in /usr/lib/telvaro, the command, menu entry, icons, metainfo and
# manual pages: the build's component "package"), with the program files
# stripped; before it, the files of packaging/shipped.txt that are made here,
# into the build's shipped/ where each artefact's install takes them from, and
# the guide and the sheets, built here with the host's tools (the root has none).
STAGE=""
stage_tree() {
  STAGE=$BUILD_DIR/stage
  rm -rf "$STAGE"
  # The GPL, Qt's LGPL, THIRD-PARTY.TXT (checked against the program), SOURCES.TXT
  # and the program's source, as every static build carries them.
  TELVARO_BUILD_ROOT=$SYSROOT licence_files portable "$BUILD_DIR/shipped" "$QT_DIR" "$BUILD_DIR/bin/TELVARO"
  head -n1 "$BUILD_DIR/shipped/SOURCES.TXT" | grep -Fq "Telvaro $VERSION for Linux" || fail "SOURCES.TXT is not of $VERSION"
  build_handouts "$BUILD_DIR/handouts-host"
  install_component package stage
  in_root strip --strip-unneeded "$IN_BUILD/stage/usr/lib/telvaro/TELVARO" "$IN_BUILD/stage/usr/lib/telvaro/telvaro"
}

# install_component COMPONENT FOLDER [PREFIX]: the build's COMPONENT installed
# in the root under BUILD_DIR/FOLDER (into PREFIX there, else as /usr).
install_component() {
  local component=$1 into=$IN_BUILD/$2
  if [ -n "${3:-}" ]; then
    in_root cmake --install "$IN_BUILD" --component "$component" --prefix "$into$3" >/dev/null
  else
    in_root env DESTDIR="$into" cmake --install "$IN_BUILD" --component "$component" --prefix /usr >/dev/null
  fi
}

# Reproducible archives: the commit's time on every file, no owner.
archive_time() { git -C "$ROOT" log -1 --format=%ct 2>/dev/null || date +%s; }

# One folder to unpack anywhere and start from there: the build's component
# "tarball".
pack_tarball() {
  local folder=telvaro-$VERSION-linux-x86_64 work=$BUILD_DIR/tarball
  say "Telvaro, portable: packing $DIST_DIR/$TAR_NAME"
  rm -rf "$work"
  install_component tarball tarball "/$folder"
  in_root strip --strip-unneeded "$IN_BUILD/tarball/$folder/TELVARO" "$IN_BUILD/tarball/$folder/telvaro"
  mkdir -p "$DIST_DIR"
  tar --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$(archive_time)" \
    -C "$work" -czf "$DIST_DIR/$TAR_NAME" "$folder"
  say "Telvaro, portable: $(du -h "$DIST_DIR/$TAR_NAME" | cut -f1) in $DIST_DIR/$TAR_NAME"
}

cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$BUILD_DIR/CMakeCache.txt"; }

# The RPM for «Альт» and РЕД ОС, made with Debian's rpmbuild from the staged
# tree: the same files where the Debian package has them, the licences under
# /usr/share/licenses, and no requirement but those rpmbuild reads from the
# program file (its sonames, with glibc's symbol versions).
pack_rpm() {
  local work=$BUILD_DIR/rpm tree=$BUILD_DIR/rpm/tree date homepage
  say "Telvaro, portable: packing $DIST_DIR/$RPM_NAME"
  ensure_packages rpm rpmlint
  rm -rf "$work"
  mkdir -p "$tree" "$work/top"
  cp -a "$STAGE/usr" "$tree/"
  # Its own files beside them (the build's component "rpm"): the notices are
  # licence files (%license, which rpm --excludedocs keeps) in
  # /usr/share/licenses/telvaro, where About finds them named; the source
  # tarball, the read-me and the guide are documents.
  install_component rpm rpm/tree
  # The date of the changelog's last entry, as RPM writes dates.
  date=$(sed -n 's/^ -- .*>  //p' "$ROOT/packaging/changelog" | head -n1)
  date=$(LC_ALL=C date -u -d "$date" '+%a %b %d %Y')
  homepage=$(dirname "$(cache_value TELVARO_SCREENSHOT_URL)")/
  sed -e "s|@PROJECT_VERSION@|$VERSION|g" -e "s|@TELVARO_APP_ID@|$(cache_value TELVARO_APP_ID)|g" \
    -e "s|@TELVARO_MAINTAINER@|$(cache_value TELVARO_MAINTAINER)|g" -e "s|@TELVARO_CHANGELOG_DATE@|$date|g" \
    -e "s|@TELVARO_HOMEPAGE@|$homepage|g" "$ROOT/packaging/portable/telvaro-rpm.in" >"$work/telvaro-rpm"
  SOURCE_DATE_EPOCH=$(archive_time) rpmbuild -bb --target x86_64 --quiet \
    --define "_topdir $work/top" --define "stage_dir $tree" \
    --define "use_source_date_epoch_as_buildtime 1" --define "_buildhost telvaro" "$work/telvaro-rpm"
  mkdir -p "$DIST_DIR"
  cp "$work/top/RPMS/x86_64/$RPM_NAME" "$DIST_DIR/$RPM_NAME"
  say "Telvaro, portable: $(du -h "$DIST_DIR/$RPM_NAME" | cut -f1) in $DIST_DIR/$RPM_NAME"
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
    { cat "$BUILD_DIR/rpmlint.log" >&2; fail "rpmlint did not check $RPM_NAME"; }
  ! grep -Eq '^[^ ]+: E: ' "$BUILD_DIR/rpmlint.log" || fail "rpmlint finds errors in $RPM_NAME"
  requires=$(rpm -qpR "$rpm")
  echo "$requires" | sed 's/^/  requires: /'
  for version in $(echo "$requires" | grep -o 'GLIBC_[0-9][0-9.]*' | sed 's/GLIBC_//' | sort -uV); do
    [ "$(printf '%s\n%s\n' "$version" "$GLIBC_FLOOR" | sort -V | tail -n1)" = "$GLIBC_FLOOR" ] ||
      fail "$RPM_NAME requires glibc $version, above $GLIBC_FLOOR"
  done
  ! echo "$requires" | grep -Eq 'libstdc\+\+|libgcc_s|GLIBCXX|CXXABI' || fail "$RPM_NAME requires the C++ runtime"
  # Installed into a scratch database and tree, its files are the Debian package's.
  rpm -qpl "$rpm" | grep -qx /usr/lib/telvaro/TELVARO || fail "$RPM_NAME has no /usr/lib/telvaro/TELVARO"
  rpm -qpl "$rpm" | grep -qx /usr/bin/telvaro || fail "$RPM_NAME has no telvaro command"
}

# The .deb for dpkg systems older than Debian 12 (Astra Linux SE, Debian 11):
# its own package name, in place of the Debian 12 package, depending on what
# dpkg-shlibdeps finds in the root for the program's libraries.
pack_deb() {
  local work=$BUILD_DIR/deb tree=$BUILD_DIR/deb/tree depends doc size
  say "Telvaro, portable: packing $DIST_DIR/$DEB_NAME"
  rm -rf "$work"
  mkdir -p "$tree/DEBIAN"
  cp -a "$STAGE/usr" "$tree/"
  # Its own documents (the build's component "portable-deb"): the copyright
  # file with the static Qt and the C++ runtime inside the program, and the
  # licence texts, where About finds them named.
  install_component portable-deb deb/tree
  doc=$tree/usr/share/doc/telvaro-portable
  gzip -9n "$doc/LICENSE.TXT" "$doc/LGPL-3.TXT"
  mkdir -p "$work/debian"
  printf 'Source: telvaro\n\nPackage: telvaro-portable\nArchitecture: amd64\n' >"$work/debian/control"
  depends=$(in_root sh -c "cd $IN_BUILD/deb && dpkg-shlibdeps -O -e tree/usr/lib/telvaro/TELVARO \
    -e tree/usr/lib/telvaro/telvaro 2>/dev/null" | sed -n 's/^shlibs:Depends=//p')
  [ -n "$depends" ] || fail "dpkg-shlibdeps found no dependencies"
  # libx11-xcb1 has no symbols file, only a shlibs line naming bullseye's own
  # version (2:1.7.2), which would shut out Astra Linux SE 1.7 (1.6.7); the two
  # calls the program makes of it (XGetXCBConnection, XSetEventQueueOwner) are
  # as old as the library, and the launcher checks them where it runs.
  depends=$(sed -E 's/libx11-xcb1 \([^)]*\)/libx11-xcb1/' <<<"$depends")
  rm -rf "$work/debian"
  size=$(du -sk --exclude=DEBIAN "$tree" | cut -f1)
  cat >"$tree/DEBIAN/control" <<CONTROL
Package: telvaro-portable
Version: $VERSION
Architecture: amd64
Maintainer: $(cache_value TELVARO_MAINTAINER)
Installed-Size: $size
Depends: $depends
Recommends: $(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "\(.*\)")$/\1/p' "$ROOT/packaging/CMakeLists.txt")
Conflicts: telvaro
Replaces: telvaro
Section: education
Priority: optional
Description: damped oscillation of a simple pendulum (for older systems)
$(sed -n '/^set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "/,/")$/p' "$ROOT/packaging/CMakeLists.txt" |
    sed -e 's/^set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "//' -e 's/")$//' -e 's/^/ /')
 .
 This build runs on systems with glibc 2.28 or later, such as Astra Linux
 SE 1.7 and Debian 11; on Debian 12 and later, install the package telvaro.
CONTROL
  (cd "$tree" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum >DEBIAN/md5sums)
  find "$tree" -type d -exec chmod 755 {} +
  mkdir -p "$DIST_DIR"
  SOURCE_DATE_EPOCH=$(archive_time) dpkg-deb --root-owner-group -Zxz --build "$tree" "$DIST_DIR/$DEB_NAME" >/dev/null
  say "Telvaro, portable: $(du -h "$DIST_DIR/$DEB_NAME" | cut -f1) in $DIST_DIR/$DEB_NAME; Depends: $depends"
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
    >"$BUILD_DIR/deb-install.log" || { cat "$BUILD_DIR/deb-install.log"; fail "apt-get install ./$DEB_NAME failed in the root"; }
  grep -q '^0 upgraded, 1 newly installed' "$BUILD_DIR/deb-install.log" ||
    { cat "$BUILD_DIR/deb-install.log"; fail "apt-get installed more than $DEB_NAME in the root"; }
  [ -x "$SYSROOT/usr/lib/telvaro/TELVARO" ] || fail "the installed package has no program"
  [ -L "$SYSROOT/usr/bin/telvaro" ] || fail "the installed package has no telvaro command"
  # Without a display, the installed command says so and ends.
  if output=$(in_root env HOME=/nonexistent telvaro 2>&1); then fail "telvaro started without an X server"; fi
  grep -q 'X-сервер' <<<"$output" || fail "the installed telvaro said: $output"
  in_root DEBIAN_FRONTEND=noninteractive apt-get -q -y purge telvaro-portable >>"$BUILD_DIR/deb-install.log"
  for path in /usr/lib/telvaro /usr/bin/telvaro /usr/share/doc/telvaro-portable; do
    [ ! -e "$SYSROOT$path" ] || fail "removing the package left $path behind"
  done
  say "Telvaro, portable: $DEB_NAME installed, ran and was removed in the root"
}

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
    [ "$status" -eq 127 ] || { cat "$work/out" >&2; fail "$what: status $status, not 127"; }
    grep -q '^Телваро не может запуститься: ' "$work/out" || { cat "$work/out" >&2; fail "$what: no message in Russian"; }
    grep -q '^Telvaro cannot start: ' "$work/out" || { cat "$work/out" >&2; fail "$what: no message in English"; }
    grep -Eq -- "$pattern" "$work/out" || { cat "$work/out" >&2; fail "$what: the message does not name $pattern"; }
    sed 's/^/    /' "$work/out"
  }
  expect_refusal "no DISPLAY" 'X-сервером по адресу DISPLAY=:' DISPLAY=
  expect_refusal "no X server on the display" 'no X server answers at DISPLAY=:4711' DISPLAY=:4711
  # A server that wants a key the program lacks.
  in_root sh -c "xauth -f /tmp/telvaro-missing.auth add :0 . \$(mcookie)" >/dev/null 2>&1
  CLEANUP+=("$SYSROOT/tmp/telvaro-missing.auth")
  (root_exec Xvfb -displayfd 3 -auth /tmp/telvaro-missing.auth -nolisten tcp 3>"$work/auth-display" 2>/dev/null) &
  CLEANUP_PIDS+=("$!")
  wait_for 30 test -s "$work/auth-display" || fail "Xvfb with a key did not start"
  expect_refusal "a refused connection" "refuses the connection.*XAUTHORITY.*xhost" \
    DISPLAY=":$(cat "$work/auth-display")" XAUTHORITY=/dev/null
  ! grep -q 'нет связи' "$work/out" || fail "a refused connection is reported as no X server"
  stop_display
  # Missing libraries: their files in the root are, for these runs, empty ones.
  for library in "${hidden[@]}"; do
    grep -q "{\"$library\"" "$BUILD_DIR/packaging/portable/launcher_needs.inc" || fail "the program needs no $library"
    file=$(in_root sh -c "readlink -f \$(ldconfig -p | awk '\$1 == \"$library\" { print \$NF; exit }')")
    [ -n "$file" ] || fail "no $library in the root"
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
      grep -Fq "$expected" "$work/out" || { cat "$work/out" >&2; fail "missing libraries on $family: no \"$expected\""; }
    else
      [ "$(grep -Fxc "    $expected" "$work/out")" -eq 2 ] ||
        { cat "$work/out" >&2; fail "missing libraries on $family: \"$expected\" not given in both languages"; }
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
    fail "the launcher wrote nothing to ~/.xsession-errors"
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
    </dev/null >/dev/null 2>&1 && fail "the launcher started the program without its libraries"
  grep -q '^--error$' "$work/zenity.args" || fail "the launcher did not show its message with zenity"
  grep -q 'apt-get install libxcb-icccm4 libxcb-keysyms1' "$work/zenity.args" ||
    fail "zenity's message names no package: $(cat "$work/zenity.args")"
  for tool in xmessage own; do
    local path=/usr/bin:/bin name='^(Telvaro|Телваро)$'
    [ "$tool" = own ] && path=$IN_BUILD/missing/empty
    (cd / && status=0 && in_root env HOME="$IN_BUILD/missing/home" DISPLAY="$DISPLAY" PATH="$path" \
      "$IN_BUILD/bin/telvaro" </dev/null >"$work/$tool.out" 2>&1 || status=$?; echo "$status" >"$work/$tool.status") &
    CLEANUP_PIDS+=("$!")
    window=""
    wait_for 20 sh -c "xdotool search --onlyvisible --name '$name' >/dev/null" ||
      fail "no window for the launcher's message ($tool)"
    window=$(xdotool search --onlyvisible --name "$name" | head -n1)
    if [ "$tool" = xmessage ]; then
      xprop -id "$window" WM_CLASS | grep -q '"Xmessage"' || fail "the window is not xmessage's"
    else
      xprop -id "$window" -notype _NET_WM_NAME | grep -q '"Телваро"' || fail "the launcher's own window is not titled Телваро"
      ! xprop -id "$window" WM_CLASS | grep -q '"Xmessage"' || fail "xmessage ran though PATH had none"
    fi
    sleep 0.5
    import -window "$window" "$BUILD_DIR/launcher-$tool.png"
    # Enter as the keyboard gives it (X clients may ignore sent key events).
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key Return
    wait_for 10 test -s "$work/$tool.status" || fail "the $tool window did not close on Enter"
    status=$(cat "$work/$tool.status")
    [ "$status" -eq 127 ] || fail "the launcher ended with $status after its $tool window"
  done
  stop_display
  say "Telvaro, portable: the message shown by zenity, xmessage and the launcher's own window (build-portable/launcher-*.png)"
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
  ) >"$BUILD_DIR/native-build.log" 2>&1 || { tail -n 30 "$BUILD_DIR/native-build.log" >&2; fail "the native build failed"; }
  bash "$ROOT/scripts/atspi_tree.sh" "$native/bin/TELVARO" "$BUILD_DIR/atspi-native.txt"
  bash "$ROOT/scripts/atspi_tree.sh" "$STAGE/usr/lib/telvaro/telvaro" "$BUILD_DIR/atspi-portable.txt"
  diff -u "$BUILD_DIR/atspi-native.txt" "$BUILD_DIR/atspi-portable.txt" >&2 ||
    fail "the portable program's accessibility tree differs from the native one's"
  named=$(grep -Ec ': .+$' "$BUILD_DIR/atspi-portable.txt" || true)
  grep -q 'push button: .' "$BUILD_DIR/atspi-portable.txt" || fail "the accessibility tree names no button"
  say "Telvaro, portable: the same accessibility tree as the native program, $(wc -l <"$BUILD_DIR/atspi-portable.txt") nodes, $named named"
}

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
  [ -f "$entry" ] || fail "install.sh wrote no menu entry"
  desktop-file-validate "$entry" || fail "install.sh's menu entry does not validate"
  [ "$(stat -c %a "$entry")" = 644 ] || fail "install.sh's menu entry is not readable by all"
  [ -f "$home/.local/share/icons/hicolor/48x48/apps/telvaro.png" ] || fail "install.sh installed no icons"
  # Started through GLib, the entry starts the program in that folder.
  start_display host "$work"
  (cd / && HOME=$home XDG_DATA_HOME= XDG_DATA_DIRS="$home/.local/share" LANG=ru_RU.UTF-8 gio launch "$entry" \
    >"$work/gio.log" 2>&1) || { cat "$work/gio.log" >&2; fail "gio launch did not take the menu entry"; }
  window=$(wait_for_window 30 '^TELVARO$') || { cat "$work/gio.log" >&2; fail "the menu entry started no program"; }
  # The program started detached: ended by the process id its window names.
  pid=$(xprop -id "$window" _NET_WM_PID | awk '{ print $NF }')
  [ -n "$pid" ] && [ "$(readlink -f "/proc/$pid/exe")" = "$(readlink -f "$folder/TELVARO")" ] ||
    fail "the started window is not the program's from that folder"
  kill "$pid"
  stop_display
  HOME=$home XDG_DATA_HOME= sh "$folder/install.sh" --remove >/dev/null
  # What the program itself left (fontconfig's cache) is not install.sh's.
  left=$(find "$home" -mindepth 1 ! -path "$home/.cache" ! -path "$home/.cache/*")
  [ -z "$left" ] || fail "install.sh --remove left $left"
  # For every user, in the root.
  rm -rf "$SYSROOT/tmp/telvaro-install"
  CLEANUP+=("$SYSROOT/tmp/telvaro-install")
  mkdir -p "$SYSROOT/tmp/telvaro-install"
  (umask 077 && tar --no-same-permissions -xzf "$DIST_DIR/$TAR_NAME" -C "$SYSROOT/tmp/telvaro-install")
  before=$(find "$SYSROOT/usr/local" | sort)
  in_root sh -c "umask 077 && sh /tmp/telvaro-install/telvaro-$VERSION-linux-x86_64/install.sh --all" >/dev/null
  for path in /opt/telvaro/TELVARO /usr/local/bin/telvaro /usr/local/share/icons/hicolor/scalable/apps/telvaro.svg \
    "/usr/local/share/applications/$id.desktop"; do
    [ -e "$SYSROOT$path" ] || [ -L "$SYSROOT$path" ] || fail "install.sh --all wrote no $path"
  done
  grep -Fxq 'Exec="/opt/telvaro/telvaro"' "$SYSROOT/usr/local/share/applications/$id.desktop" ||
    fail "install.sh --all's entry does not start /opt/telvaro/telvaro"
  # A user, not root: each file readable, the command runnable (it ends with
  # the launcher's message for a missing X server, not the shell's refusal).
  chroot --userspec=65534:65534 "$SYSROOT" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin HOME=/nonexistent \
    sh -c 'find /opt/telvaro /usr/local/share/applications /usr/local/share/icons ! -readable | grep . && exit 1
      telvaro; [ $? -eq 127 ]' >"$work/user.log" 2>&1 ||
    { cat "$work/user.log" >&2; fail "install.sh --all under umask 077 left files a user cannot read or run"; }
  in_root sh /opt/telvaro/install.sh --remove --all >/dev/null
  for path in /opt/telvaro /usr/local/bin/telvaro /usr/local/share/icons/hicolor/scalable/apps/telvaro.svg \
    "/usr/local/share/applications/$id.desktop"; do
    if [ -e "$SYSROOT$path" ] || [ -L "$SYSROOT$path" ]; then fail "install.sh --remove --all left $path"; fi
  done
  after=$(find "$SYSROOT/usr/local" | sort)
  left=$(comm -13 <(echo "$before") <(echo "$after") | tr '\n' ' ')
  [ -z "$left" ] || fail "install.sh --remove --all left $left"
  say "Telvaro, portable: install.sh under umask 077, from a folder named with every hard sign, started through GLib; removed without a trace, for one user and for all"
}

main() {
  local what=${1:-all}
  [ "$(id -u)" -eq 0 ] || fail "the root is made and entered with chroot: run this as root"
  ensure_packages binutils xvfb openbox xdotool x11-utils x11-xkb-utils imagemagick
  case "$what" in
    qt) build_root; build_qt; return ;;
    root) build_root; return ;;
    # The preset's workflow in the root: configure, build, every suite.
    workflow)
      build_root; build_qt; mount_root; mount_build; copy_fonts
      in_source env CMAKE_BUILD_PARALLEL_LEVEL="$JOBS" CTEST_PARALLEL_LEVEL="$JOBS" cmake --workflow --preset portable
      return ;;
    all) ;;
    *) echo "usage: $0 [qt|root|workflow]" >&2; exit 2 ;;
  esac
  build_root
  build_qt
  build_telvaro
  run_suites
  check_symbols
  check_missing_pieces
  stage_tree
  pack_tarball
  smoke_run root
  smoke_run host
  check_fonts
  check_tarball_install
  check_accessibility
  pack_rpm
  check_rpm
  pack_deb
  check_deb
}

main "$@"
