#!/usr/bin/env bash
# Writes the outlines of the game's font, tools/fonts/Quicksand-Bold.ttf: Debian's Quicksand Bold
# cut down to the printable ASCII the game's texts use. The build bakes it into the file the game
# reads (tools/fonts/CMakeLists.txt). Needs Debian's fonts-quicksand and fonttools; the result
# is committed.
set -euo pipefail
cd "$(dirname "$0")/../.."
pyftsubset /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf \
  --unicodes="U+0020-007E" --layout-features='kern' --no-hinting --desubroutinize \
  --output-file=tools/fonts/Quicksand-Bold.ttf
