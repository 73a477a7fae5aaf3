#!/usr/bin/env bash
# project_version: the version written in the top CMakeLists.txt's project(),
# the one every shipped file takes its version from.
project_version() {
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  sed -nE 's/^project\(Telvaro VERSION ([0-9][0-9.]*)[ )].*/\1/p' "$root/CMakeLists.txt"
}
