#!/usr/bin/env bash
# Sets up, builds the program and its help files, and starts it.
set -euo pipefail
BUILD_TARGETS=(TELVARO)
source "$(dirname "${BASH_SOURCE[0]}")/lib/setup.sh"
exec "$BUILD_DIR/bin/TELVARO"
