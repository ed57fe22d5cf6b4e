#include "engine/platform/desktop/CommandLine.h"

#include <charconv>
#include <string_view>

namespace rr {
namespace {

// A whole number of at least `least`, or nothing.
bool ParseCount(std::string_view value, int least, int& out) {
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size() || number < least)
        return false;
    out = number;
    return true;
}

}  // namespace

std::string ParseCommandLine(int argc, const char* const* argv, DesktopPlatformDef& def) {
    DesktopPlatformDef parsed = def;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag != "--frames" && flag != "--screenshot" && flag != "--width" &&
            flag != "--height" && flag != "--record")
            return "unknown option " + std::string(flag);
        if (i + 1 >= argc)
            return std::string(flag) + " needs a value";
        const std::string_view value = argv[++i];
        if (flag == "--frames") {
            if (!ParseCount(value, 1, parsed.maxFrames))
                return "--frames wants a whole number of at least 1, not " + std::string(value);
        } else if (flag == "--width" || flag == "--height") {
            int& side = flag == "--width" ? parsed.width : parsed.height;
            if (!ParseCount(value, 64, side))
                return std::string(flag) + " wants a whole number of at least 64, not " +
                       std::string(value);
        } else if (flag == "--record") {
            parsed.recordPath = value;
        } else {
            parsed.screenshotPath = value;
        }
    }
    if (!parsed.screenshotPath.empty() && parsed.maxFrames == 0)
        return "--screenshot needs --frames: the picture is taken on the last frame";
    def = parsed;
    return {};
}

}  // namespace rr
