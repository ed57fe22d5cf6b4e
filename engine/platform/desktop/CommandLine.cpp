#include "engine/platform/desktop/CommandLine.h"

#include <charconv>
#include <string_view>

namespace rr {

std::string ParseCommandLine(int argc, const char* const* argv, DesktopPlatformDef& def) {
    DesktopPlatformDef parsed = def;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag != "--frames" && flag != "--screenshot")
            return "unknown option " + std::string(flag);
        if (i + 1 >= argc)
            return std::string(flag) + " needs a value";
        const std::string_view value = argv[++i];
        if (flag == "--frames") {
            int frames = 0;
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), frames);
            if (error != std::errc() || end != value.data() + value.size() || frames < 1)
                return "--frames wants a whole number of at least 1, not " + std::string(value);
            parsed.maxFrames = frames;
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
