#!/usr/bin/env bash
# Fuzzes the readers of untrusted files, each for about 30 seconds from its seeds, and fails on
# any finding (a crash, a leak, a timeout, undefined behaviour, an out-of-memory):
#   savefile  the save file reader, from the genuine save files
#   sound     the sound reader and its Vorbis decoder, from the game's sounds
#   font      the baked font reader, from the game's font
#   tests/fuzz.sh [SECONDS [TARGET ...]]      (all targets by default, one after the other)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(savefile sound font)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

# The seeds of a target, into its corpus folder.
seed() {
  local corpus="$2" sound stem
  case "$1" in
  savefile) cp build/fuzz/fuzz/seed_corpus/* "$corpus/" ;;
  sound)
    # The first byte tells the target whether to make the pages' checksums right.
    for sound in content/sounds/*.ogg; do
      stem=$(basename "$sound" .ogg)
      { printf '\0'; cat "$sound"; } >"$corpus/$stem-as-is"
      { printf '\1'; cat "$sound"; } >"$corpus/$stem-checksummed"
    done ;;
  font) cp content/fonts/*.font "$corpus/" ;;
  esac
}

for target in "${targets[@]}"; do
  work="build/fuzz/fuzz-run/$target"
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/artifacts"
  seed "$target" "$work/corpus"
  # -rss_limit_mb and -malloc_limit_mb turn a huge allocation into a finding.
  "build/fuzz/fuzz/fuzz_$target" "$work/corpus" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -malloc_limit_mb=256 \
    -artifact_prefix="$work/artifacts/" -print_final_stats=1 2>"$work/log.txt" || {
    tail -n 60 "$work/log.txt"
    echo "fuzz_$target found a problem; the input is in $work/artifacts/"
    exit 1
  }
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$work/log.txt" || true
  echo "fuzz_$target: no findings in ${seconds} s"
done
