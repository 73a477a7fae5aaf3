#!/usr/bin/env bash
# Builds the fuzzer over the answer reader and the readout text with clang, and
# runs it for a bounded time from the seeds in fuzz/corpus/ (kept unchanged):
#   bash scripts/fuzz.sh            30 s
#   FUZZ_SECONDS=600 bash scripts/fuzz.sh
# A broken property, a crash, a hang or a sanitizer report fails the run and
# leaves the input in build-fuzz/artifacts/.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
FUZZ_BUILD_DIR=${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}
FUZZ_SECONDS=${FUZZ_SECONDS:-30}

source "$ROOT/scripts/lib/common.sh"
source "$ROOT/scripts/lib/packages.sh"
ensure_packages cmake make clang libclang-rt-14-dev

cmake -S "$ROOT/fuzz" -B "$FUZZ_BUILD_DIR" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$FUZZ_BUILD_DIR" -j "$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$FUZZ_BUILD_DIR/artifacts"
log=$FUZZ_BUILD_DIR/fuzz.log
# New inputs go to the first folder, a scratch one; a fixed seed repeats a run.
if ! "$FUZZ_BUILD_DIR/fuzz_readout" -seed=1 -max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=2048 \
  -max_len=1024 -print_final_stats=1 -artifact_prefix="$FUZZ_BUILD_DIR/artifacts/" \
  "$work" "$ROOT/fuzz/corpus" >"$log" 2>&1; then
  tail -n 80 "$log" >&2
  die "The fuzzer failed; the input is in $FUZZ_BUILD_DIR/artifacts/, the whole log in $log."
fi
grep -E '^(Done|stat::)' "$log"
