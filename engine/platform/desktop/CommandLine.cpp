/*
 * Reads the desktop options into a copy of the caller's settings and hands the copy back only once
 * everything has passed, so options not given keep the caller's values.
 */
#include "engine/platform/desktop/CommandLine.h"

#include "engine/args/ArgumentParser.h"

namespace rr {

std::string ParseCommandLine(int argc, const char* const* argv, DesktopPlatformDef& def) {
    DesktopPlatformDef parsed = def;
    ArgumentParser parser;
    parser.Value("--width", ArgumentParser::WholeNumber(64, parsed.width))
        .Value("--height", ArgumentParser::WholeNumber(64, parsed.height))
        .Value("--frames", ArgumentParser::WholeNumber(1, parsed.maxFrames))
        .Value("--screenshot", ArgumentParser::Text(parsed.screenshotPath))
        .Value("--record", ArgumentParser::Text(parsed.recordPath));
    if (std::string error = parser.Parse(argc, argv); !error.empty())
        return error;
    // Checked after the whole line is parsed, so the two options may come in either order.
    if (!parsed.screenshotPath.empty() && parsed.maxFrames == 0)
        return "--screenshot needs --frames: the picture is taken on the last frame";
    def = parsed;
    return {};
}

}  // namespace rr
