#!/usr/bin/env bash
# The web build in headless Chromium, opened as a phone opens it: the boot scene hands over to
# the game scene, a tap and a pause go through, and the saved game survives a reload.
# ./test runs it after building the web preset; alone it builds the preset itself.
set -euo pipefail
cd "$(dirname "$0")/.."
. cmake/deps.sh
rr_install_deps build web browser

(
  unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
  export NODE_PATH=/usr/share/nodejs
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$(nproc)" >/dev/null
)

cd tests/web
# npm ci leaves its own copy of the lock file in node_modules: newer means installed as locked.
if [ ! node_modules/.package-lock.json -nt package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
timeout 120 node browser-test.mjs ../../build/web/apps/web "$(command -v chromium)"
