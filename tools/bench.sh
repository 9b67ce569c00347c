#!/usr/bin/env bash
# Runs every benchmark program (build/bench/bench_*) against the large company and prints the
# comparisons they report as "ratio NAME VALUE" lines (ours / reference, measured in one run).
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${1:-$ROOT/build}
export QT_QPA_PLATFORM=offscreen TZ=America/Sao_Paulo TELEMARKETING_CONFIG="$ROOT/var/telemarketing.conf"
export TMPDIR="$BUILD/bench-tmp"
mkdir -p "$TMPDIR"
log="$ROOT/var/bench.log"
: > "$log"
for b in "$BUILD"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue # skips the build's *_autogen folders
  echo "== $(basename "$b")" | tee -a "$log"
  "$b" 2>&1 | tee -a "$log"
done
echo
grep '^ratio ' "$log" || echo "no comparisons reported"
