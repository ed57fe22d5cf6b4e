#!/usr/bin/env bash
# One game on every target: the bot's fixed sessions and the golden replays end with the same
# state hash (every object's transform bits and the record's bytes) when the game is built by
# clang, and by emscripten and run under node, as ctest checks for the g++ build.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

run() {  # run LABEL COMMAND...: every golden session through the given bot
  local label=$1
  shift
  grep -E '^[0-9]' tools/autoplay/golden-state-hashes.txt | while read -r seed minutes hash; do
    "$@" --seed "$seed" --minutes "$minutes" --expect-hash "$hash" >/tmp/rr-determinism.log || {
      cat /tmp/rr-determinism.log
      echo "determinism: $label differs from the golden state hash (seed $seed, $minutes min)"
      exit 1
    }
    echo "determinism: $label, seed $seed, $minutes min: $hash"
  done
}

replays() {  # replays LABEL COMMAND...: every golden replay through the given player
  local label=$1
  shift
  grep -E '^[a-z]' tools/replay/golden-replays.txt | while read -r file hash; do
    "$@" "$file" --inputs-only --expect-hash "$hash" >/tmp/rr-determinism.log || {
      cat /tmp/rr-determinism.log
      echo "determinism: $label differs from the golden end of $file"
      exit 1
    }
    echo "determinism: $label, $file: $hash"
  done
}

cmake --preset clang >/dev/null
cmake --build --preset clang -j "$jobs" --target autoplay replay
run clang build/clang/tools/autoplay/autoplay
replays clang build/clang/tools/replay/replay

export NODE_PATH=/usr/share/nodejs
(unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
 cmake --preset node >/dev/null
 cmake --build --preset node -j "$jobs" --target autoplay replay)
run "emscripten under node" node build/node/tools/autoplay/autoplay.js
replays "emscripten under node" node build/node/tools/replay/replay.js
