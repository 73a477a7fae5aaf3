#!/usr/bin/env bash
# The portable build's Debian 11 (bullseye) root: made once into the caches
# with debootstrap from the machine's own Debian mirror, with the packages a
# build needs and this machine's CMake; mounted for a run, and commands run in
# it. Sourced by scripts/portable.sh, run as root.
#
# Reads TELVARO_PORTABLE_ROOT (the root's cache folder, default
# TELVARO_CACHE/bullseye-root), the machine's apt sources, and what
# scripts/lib/cross_qt.sh sets (say, die, own_folder, ensure_packages). Sets
# SYSROOT, SUITE, IN_QT, IN_SRC and IN_BUILD (where the Qt cache, the source
# and the build appear inside the root; the preset "portable" names IN_QT and
# IN_BUILD too), ROOT_DONE (the stamp of a complete root), ROOT_PACKAGES, and
# MOUNTS (every mount made, the last made last; made empty when unset).
# Defines:
#   unmount_all        undoes MOUNTS, the last made first (a CLEANUP_HOOKS entry)
#   mirror main|security   the machine's Debian mirror, as its apt sources name it
#   mount_bind FROM TO [ro]   a bind mount, in MOUNTS
#   mount_root         the root's /proc, /dev and /sys, once a run
#   in_root [NAME=VALUE...] COMMAND...   a command in the mounted root, with a
#                      clean environment
#   in_source COMMAND...   the same, in the source's folder there (IN_SRC)
#   root_exec COMMAND...   in_root as a process that becomes the command
#   root_packages      installs the ROOT_PACKAGES the root lacks
#   build_root         the root, made once (reused while ROOT_DONE is there)
#   install_cmake      the host's CMake into the root's /opt/cmake

SYSROOT=${TELVARO_PORTABLE_ROOT:-$TELVARO_CACHE/bullseye-root}
SUITE=bullseye
IN_QT=/opt/telvaro-qt IN_SRC=/telvaro/src IN_BUILD=/telvaro/build
# The root carries this once complete; a half-made one of ours is made again,
# and a folder the scripts did not make is left alone (own_folder).
ROOT_DONE=$SYSROOT/.telvaro-root-complete

# The mounts, undone once the processes have ended and before the folders go.
declare -p MOUNTS >/dev/null 2>&1 || MOUNTS=()
unmount_all() {
  local i
  for ((i = ${#MOUNTS[@]} - 1; i >= 0; i--)); do umount -R "${MOUNTS[i]}" 2>/dev/null || umount -lR "${MOUNTS[i]}" 2>/dev/null || true; done
}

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
  mountpoint -q "$SYSROOT/proc" || die "the root is not mounted"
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
  in_root DEBIAN_FRONTEND=noninteractive apt-get -q update || die "apt-get update failed in the root $SYSROOT"
  in_root DEBIAN_FRONTEND=noninteractive apt-get -q -y --no-install-recommends install "${missing[@]}" ||
    die "the root $SYSROOT could not install ${missing[*]}"
  in_root DEBIAN_FRONTEND=noninteractive apt-get -q clean
}

build_root() {
  local started main security
  if [ -f "$ROOT_DONE" ]; then
    say "Debian 11 root: cached in $SYSROOT"
    root_packages
    return 0
  fi
  own_folder "$SYSROOT" "$(basename "$ROOT_DONE")"
  started=$(date +%s)
  ensure_packages debootstrap debian-archive-keyring dpkg-dev xz-utils
  main=$(mirror main) || die "no Debian mirror in the apt sources"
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
