#!/usr/bin/env bash
# Builds every cache the builds reuse, once, so that a CI run afterwards finds
# them: Debian's Qt source, the static Qt for Windows, the static Qt for
# WebAssembly, and the Debian 11 root with its static Qt for the portable Linux
# program. Run it first on a new machine (about 70 minutes on 2 cores; a cold
# CI run on 2 cores that builds them itself comes to about 85 of its 90).
#   bash scripts/caches.sh
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$ROOT/scripts/windows.sh" qt
bash "$ROOT/scripts/web.sh" qt
bash "$ROOT/scripts/portable.sh" qt
