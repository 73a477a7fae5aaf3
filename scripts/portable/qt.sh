#!/usr/bin/env bash
# The portable build's static Qt for X11, built once in the root from Debian's
# Qt source (scripts/lib/cross_qt.sh) and mounted there where its CMake files
# expect it. Sourced by scripts/portable.sh after scripts/portable/root.sh.
#
# Reads TELVARO_PORTABLE_QT_DIR (the Qt cache folder, default
# TELVARO_CACHE/qt6-xcb-portable-QT_VERSION), QT_JOBS (default 6), and what
# root.sh and cross_qt.sh set. Sets QT_DIR and QT_JOBS. Defines:
#   mount_qt       the cached Qt at IN_QT in the root
#   configure_qt   cross_qt's BUILD: configures, builds and installs it in the
#                  root (its text is the cache's recipe: a change to it, even a
#                  renamed call, builds the cache again)
#   build_qt       the Qt cache, reused while its stamp matches the recipe
#
# configure_qt calls fail, which scripts/portable.sh defines as die: the name
# stays while the recipe does.

QT_DIR=${TELVARO_PORTABLE_QT_DIR:-$TELVARO_CACHE/qt6-xcb-portable-$QT_VERSION}
QT_JOBS=${QT_JOBS:-6}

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
