#!/usr/bin/env bash
# Writes the game's font, content/fonts/Quicksand-Bold.ttf: Debian's Quicksand Bold cut down to
# the printable ASCII the game's texts use, so the page carries 15 KB of font instead of 96 KB.
# Needs Debian's fonts-quicksand and fonttools; the result is committed.
set -euo pipefail
cd "$(dirname "$0")/../.."
pyftsubset /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf \
  --unicodes="U+0020-007E" --layout-features='kern' --no-hinting --desubroutinize \
  --output-file=content/fonts/Quicksand-Bold.ttf
