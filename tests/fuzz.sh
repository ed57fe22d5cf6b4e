#!/usr/bin/env bash
# Fuzzes the save file reader for about 30 seconds, starting from the genuine save files, and
# fails on any finding (a crash, a leak, a timeout, undefined behaviour, an out-of-memory).
#   tests/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target fuzz_savefile

work=build/fuzz/fuzz-run
rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
cp build/fuzz/fuzz/seed_corpus/* "$work/corpus/"

# -rss_limit_mb and -malloc_limit_mb turn a huge allocation into a finding.
build/fuzz/fuzz/fuzz_savefile "$work/corpus" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -malloc_limit_mb=256 \
  -artifact_prefix="$work/artifacts/" -print_final_stats=1 2>"$work/log.txt" || {
  tail -n 60 "$work/log.txt"
  echo "fuzz_savefile found a problem; the input is in $work/artifacts/"
  exit 1
}
grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$work/log.txt" || true
echo "fuzz_savefile: no findings in ${seconds} s"
