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

# A damaged sound and a cut font (the first 304 bytes): the game plays on, says in its log which
# files it could not use, draws its text in the built-in font and keeps the damaged cue silent.
# OpenAL's null output gives the game a sound device, so that it decodes its sounds.
rm -rf "$copy/content"
cp -r build/desktop/apps/desktop/content "$copy/"
head -c 304 build/desktop/apps/desktop/content/fonts/Quicksand-Bold.font >"$copy/content/fonts/Quicksand-Bold.font"
python3 - "$copy/content/sounds/click.ogg" <<'PY'
import sys
path = sys.argv[1]
data = bytearray(open(path, "rb").read())
for i in range(len(data) // 2, len(data) // 2 + 24):
    data[i] ^= 0x5A
open(path, "wb").write(data)
PY
ALSOFT_DRIVERS=null XDG_DATA_HOME="$data" timeout 120 xvfb-run -a -s "-screen 0 720x1280x24" \
  "$copy/runway-rope" --width 390 --height 844 --frames 120 \
  --screenshot "$out/damaged-media.png" >"$out/damaged-media.log" 2>&1 || {
  cat "$out/damaged-media.log"; echo "the game with a damaged sound and a cut font did not play on"; exit 1; }
for said in 'fonts/Quicksand-Bold.font: it is cut short' 'sounds/click.ogg: the sound cannot be played'; do
  grep -qF "$said" "$out/damaged-media.log" || {
    cat "$out/damaged-media.log"; echo "the log does not say: $said"; exit 1; }
done
python3 tests/desktop/check_screenshot.py "$out/damaged-media.png"

# Every way out saves, one copy of the game saves at a time, and a save another program put in
# place is kept. Each case plays on a display of its own: three restarts (R), which only the
# saved game's AttemptCount records (4 after them), then ends the game one way; the save must
# then hold 4. The figures go to $out/ways-out.txt.
(
  unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
  cmake --preset headless >/dev/null
  cmake --build --preset headless --target savefile -j "$(nproc)" >/dev/null
)
savefile=build/headless/tools/savefile/savefile
game=build/desktop/apps/desktop/runway-rope
ways=$(mktemp -d)
trap 'rm -rf "$data" "$copy" "$ways"; [ -z "${xvfb:-}" ] || kill "$xvfb" 2>/dev/null || true' EXIT

# Waits for a condition, a tenth of a second at a time, for a minute at most.
wait_for() {
  local what=$1; shift
  for _ in $(seq 600); do "$@" && return 0; sleep 0.1; done
  echo "timed out waiting for $what"; return 1
}
saved() {  # saved FIELD FILE: the field's value in a save file
  "$savefile" dump "$2" | python3 -c "import json,sys; print(json.load(sys.stdin)['$1'])"
}
logged() {  # logged LOG TEXT [COUNT]: the log holds the text at least COUNT times
  local n
  n=$(grep -cF "$2" "$1" 2>/dev/null) || n=0
  [ "$n" -ge "${3:-1}" ]
}
exited() { ! kill -0 "$1" 2>/dev/null; }

start_display() {  # a display of its own: sets DISPLAY and xvfb
  local file=$ways/display
  rm -f "$file"
  Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp 3>"$file" 2>/dev/null &
  xvfb=$!
  wait_for "a display" test -s "$file"
  export DISPLAY=":$(cat "$file")"
}
stop_display() { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; xvfb=; }

# Job control: a script's background jobs would otherwise start with SIGINT and SIGQUIT ignored,
# and the game leaves a signal ignored from its start ignored.
set -m
start_game() {  # start_game NAME DATA [options]: sets pid; the game's log is $ways/NAME.log
  local name=$1 home=$2; shift 2
  XDG_DATA_HOME="$home" "$game" --width 390 --height 844 "$@" >"$ways/$name.log" 2>&1 &
  pid=$!
  wait_for "$name's game scene" logged "$ways/$name.log" "Scene Game is loaded"
}
window_of() { xdotool search --sync --onlyvisible --pid "$1" 2>/dev/null | head -1; }
restart_three_times() {  # three restarts, each seen by the game (it reports a failed level)
  local window; window=$(window_of "$1")
  for n in 1 2 3; do
    xdotool key --window "$window" r
    wait_for "restart $n" logged "$ways/$2.log" "level 1 failed" "$n"
  done
}
finish() {  # finish PID: waits for the game to end; its exit code goes to $code
  code=0
  wait "$1" || code=$?
}

: >"$out/ways-out.txt"
for way in SIGTERM SIGINT SIGHUP SIGQUIT Escape destroyed-window lost-display killed-after-30s; do
  home="$ways/$way"
  mkdir -p "$home"
  start_display
  start_game "$way" "$home"
  restart_three_times "$pid" "$way"
  save="$home/runway-rope/TolvikGames.tolvik"
  case "$way" in
    SIG*) kill -s "${way#SIG}" "$pid" ;;
    Escape) xdotool key --window "$(window_of "$pid")" Escape ;;
    destroyed-window) xdotool windowclose "$(window_of "$pid")" ;;
    lost-display) kill -9 "$xvfb" ;;
    # Killed outright: only the periodic save can have kept the restarts.
    killed-after-30s)
      wait_for "the periodic save" bash -c "[ \"\$('$savefile' dump '$save' | grep -c '\"AttemptCount\": 4')\" = 1 ]"
      kill -9 "$pid" ;;
  esac
  finish "$pid"
  stop_display
  attempts=$(saved AttemptCount "$save")
  printf '%-18s exit %-4s AttemptCount in the save: %s\n' "$way" "$code" "$attempts" | tee -a "$out/ways-out.txt"
  if [ "$attempts" != 4 ]; then
    cat "$ways/$way.log"; echo "after $way the save holds AttemptCount $attempts, not 4"; exit 1
  fi
done

# Two copies of the game: the second plays without saving and says so on its screen; the first
# quits before it, and the second's end does not write over the first's progress.
home="$ways/two-copies"
mkdir -p "$home"
start_display
start_game first "$home"
first=$pid
restart_three_times "$first" first
start_game second "$home" --frames 900 --screenshot "$out/second-copy.png"
second=$pid
logged "$ways/second.log" "Another copy of the game is running" || { cat "$ways/second.log"; exit 1; }
kill -TERM "$first"
finish "$first"
exited "$second" && { echo "the second copy ended before the first"; exit 1; }
finish "$second"
stop_display
attempts=$(saved AttemptCount "$home/runway-rope/TolvikGames.tolvik")
printf '%-18s exit %-4s AttemptCount in the save: %s\n' "second copy" "$code" "$attempts" | tee -a "$out/ways-out.txt"
if [ "$code" != 0 ] || [ "$attempts" != 4 ]; then
  cat "$ways/second.log"; echo "the second copy ended with $code and left AttemptCount $attempts, not 4"; exit 1
fi
python3 tests/desktop/check_screenshot.py --notice "$out/second-copy.png"

# Another program replaces the save while the game runs: at the end the game keeps that file
# beside the save and saves its own progress.
home="$ways/replaced"
mkdir -p "$home"
start_display
start_game replaced "$home"
restart_three_times "$pid" replaced
save="$home/runway-rope/TolvikGames.tolvik"
"$savefile" dump "$save" | sed 's/"level": 0/"level": 42/' >"$ways/theirs.json"
"$savefile" write "$ways/theirs.json" "$save"
kill -TERM "$pid"
finish "$pid"
stop_display
kept=$(ls "$save".replaced-* 2>/dev/null | head -1)
if [ -z "$kept" ] || [ "$(saved level "$kept")" != 42 ] || [ "$(saved AttemptCount "$save")" != 4 ]; then
  cat "$ways/replaced.log"; ls "$home/runway-rope"; echo "the replaced save was not kept beside the game's own"; exit 1
fi
printf '%-18s kept as %s (level 42), the save holds AttemptCount 4\n' "replaced save" "${kept##*/}" | tee -a "$out/ways-out.txt"

# A relative XDG_DATA_HOME does not count; without HOME, the game says exactly that.
code=0
env -u HOME XDG_DATA_HOME=relative/data "$game" >"$ways/relative.log" 2>&1 || code=$?
if [ "$code" != 1 ] || ! grep -qF "XDG_DATA_HOME (relative/data) is not an absolute path" "$ways/relative.log"; then
  cat "$ways/relative.log"; echo "a relative XDG_DATA_HOME without HOME ended with $code"; exit 1
fi

# A session recorded on the desktop plays back headless to the same bits: the replay tool meets
# every state hash the game wrote down, up to the one it stood in as it quit.
home="$ways/replay"
mkdir -p "$home"
start_display
# It plays 300 frames: three restarts and two taps on the board within them, then it quits.
start_game replay "$home" --record "$ways/desktop.rrreplay" --frames 300
restart_three_times "$pid" replay
window=$(window_of "$pid")
xdotool mousemove --window "$window" 195 420 click 1 mousemove --window "$window" 120 300 click 1 || true
finish "$pid"
stop_display
if ! build/headless/tools/replay/replay "$ways/desktop.rrreplay" >"$ways/replay.txt"; then
  cat "$ways/replay.txt"; echo "the desktop's replay did not play back to the same state"; exit 1
fi
printf '%-18s %s, played back headless: %s\n' "replay" \
  "$(stat -c %s "$ways/desktop.rrreplay") bytes" "$(tr '\n' ' ' <"$ways/replay.txt")" | tee -a "$out/ways-out.txt"
