#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ (clang, AddressSanitizer + UndefinedBehaviorSanitizer) and
# runs each for SECONDS (default 60). Inputs that reach new code join fuzz/corpus/NAME; an input
# that breaks a target is kept in fuzz/crashes/NAME. The test suite replays both.
#   tools/fuzz.sh [SECONDS] [NAME...]     (NAME: a source of fuzz/ without .cpp; default all)
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$ROOT/build-fuzz
SECONDS_EACH=${1:-60}
shift $(($# > 0 ? 1 : 0))
if [ $# -gt 0 ]; then
  TARGETS=("$@")
else
  TARGETS=()
  for f in "$ROOT"/fuzz/*.cpp; do
    name=$(basename "$f" .cpp)
    [ "$name" = ReplayMain ] || TARGETS+=("$name")
  done
fi

CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTM_FUZZ=ON \
  -DBUILD_TESTING=OFF -DTM_BENCHMARKS=OFF >/dev/null
cmake --build "$BUILD" -j "${JOBS:-$(nproc)}" --target "${TARGETS[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen
failed=()
for t in "${TARGETS[@]}"; do
  program="$BUILD/fuzz/fuzz_$t"
  work="$BUILD/corpus/$t"
  mkdir -p "$work" "$ROOT/fuzz/corpus/$t" "$ROOT/fuzz/crashes/$t"
  log="$BUILD/fuzz_$t.log"
  echo "== fuzz_$t: ${SECONDS_EACH}s"
  if "$program" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$ROOT/fuzz/crashes/$t/" "$work" "$ROOT/fuzz/corpus/$t" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$log" || true
    grep -E '^#[0-9]+.*(DONE|pulse)' "$log" | tail -1 || true
  else
    failed+=("$t")
    grep -E 'ERROR|runtime error|Test unit written' "$log" | head -5
    echo "   (log: $log)"
  fi
  # Keep in the repository only the inputs that reach code the kept ones do not.
  "$program" -merge=1 "$ROOT/fuzz/corpus/$t" "$work" >/dev/null 2>&1 || true
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Broken: ${failed[*]}; the inputs are in fuzz/crashes/ (replayed by ./run test)" >&2
  exit 1
fi
echo "No target broke."
