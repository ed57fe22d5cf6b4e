#!/usr/bin/env bash
# The web build in headless Chromium, opened and played as a phone would (tests/web/browser-test.mjs
# lists the steps); screenshots of what it saw go to build/web/browser-test/.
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
timeout 900 node browser-test.mjs ../../build/web/apps/web "$(command -v chromium)" ../../build/web/browser-test
