#!/usr/bin/env bash
# The desktop build under Xvfb, drawn by Mesa's software GL: a frame of the game scene at a phone's
# portrait size is not blank, and the money counter at its top holds text.
# ./test runs it after building the desktop preset; alone it builds the preset itself.
set -euo pipefail
cd "$(dirname "$0")/.."
. cmake/deps.sh
rr_install_deps build desktop

(
  unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
  cmake --preset desktop >/dev/null
  cmake --build --preset desktop -j "$(nproc)" >/dev/null
)

out=build/desktop/screenshots
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# A fresh player in a folder of its own; 390 x 844 is a phone held upright.
XDG_DATA_HOME="$data" timeout 120 xvfb-run -a -s "-screen 0 720x1280x24" \
  build/desktop/apps/desktop/runway-rope --width 390 --height 844 --frames 120 \
  --screenshot "$out/game.png" >"$out/game.log" 2>&1 || { cat "$out/game.log"; exit 1; }
python3 tests/desktop/check_screenshot.py "$out/game.png"

# The built game knows no path of the source tree: copied elsewhere with the content beside it,
# it still starts, reads its content and draws.
if strings build/desktop/apps/desktop/runway-rope | grep -qF "$PWD/content"; then
  echo "the desktop binary names the source tree's content folder"; exit 1
fi
copy=$(mktemp -d)
trap 'rm -rf "$data" "$copy"' EXIT
cp build/desktop/apps/desktop/runway-rope "$copy/"
cp -r build/desktop/apps/desktop/content "$copy/"
XDG_DATA_HOME="$data" timeout 120 xvfb-run -a -s "-screen 0 720x1280x24" \
  "$copy/runway-rope" --width 390 --height 844 --frames 60 \
  --screenshot "$copy/game.png" >"$out/copied.log" 2>&1 || { cat "$out/copied.log"; exit 1; }
python3 tests/desktop/check_screenshot.py "$copy/game.png"

# A damaged data asset (the first amount of the money table negative): the game says on its
# screen that its data is damaged, names the file and the field in its log, and ends with code 3.
sed -i 's/"money": \[100,/"money": [-10,/' "$copy/content/money_per_level.json"
code=0
XDG_DATA_HOME="$data" timeout 120 xvfb-run -a -s "-screen 0 720x1280x24" \
  "$copy/runway-rope" --width 390 --height 844 --frames 60 \
  --screenshot "$out/damaged-data.png" >"$out/damaged-data.log" 2>&1 || code=$?
if [ "$code" != 3 ] || ! grep -qF 'money_per_level.json: money[0]' "$out/damaged-data.log"; then
  cat "$out/damaged-data.log"; echo "a damaged data asset ended the game with code $code, not 3"; exit 1
fi
python3 tests/desktop/check_screenshot.py --damaged-data "$out/damaged-data.png"
