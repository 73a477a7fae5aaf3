#!/usr/bin/env bash
# The versions the scripts build with, each written here alone. Reads the top
# CMakeLists.txt of the tree it lies in; sets QT_VERSION and defines
# project_version.
#
#   project_version   the version written in the top CMakeLists.txt's project(),
#                     the one every shipped file takes its version from
#   QT_VERSION        Debian 12's Qt (qt6-base), whose source every cross build
#                     of Qt starts from and whose moc, rcc and uic serve those
#                     builds; the Qt caches are named after it
QT_VERSION=6.4.2

project_version() {
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  sed -nE 's/^project\(Telvaro VERSION ([0-9][0-9.]*)[ )].*/\1/p' "$root/CMakeLists.txt"
}
