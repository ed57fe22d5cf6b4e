#pragma once
#include <string>

#include "engine/platform/desktop/DesktopPlatform.h"

namespace rr {

/// What the desktop build accepts after its name, for scripts and checks.
inline constexpr const char* kDesktopUsage =
    "usage: runway-rope [--width W] [--height H] [--frames N] [--screenshot FILE.png]\n"
    "                   [--record FILE]\n"
    "  --width W, --height H  the window's size in screen units (540 x 960 unless given)\n"
    "  --frames N             quit after N frames\n"
    "  --screenshot FILE.png  write the last frame to FILE.png (needs --frames)\n"
    "  --record FILE          record the session into FILE, a replay (see README)\n";

/// Reads the command line into `def`. Returns an empty string when it is sound, otherwise the
/// reason it is not (and `def` is left as it was).
std::string ParseCommandLine(int argc, const char* const* argv, DesktopPlatformDef& def);

}  // namespace rr
