/*
 * Finds the running executable through the Linux link /proc/self/exe and returns the first of two
 * folders placed relative to it, so the working directory plays no part.
 */
#include "engine/platform/desktop/ContentFolder.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/log/Log.h"

namespace rr {

std::string DesktopContentFolder(const std::string& applicationName) {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        Log::Error("The game's own location is unknown (" + error.message() +
                   "), so its content cannot be found");
        return {};
    }
    const std::filesystem::path folder = executable.parent_path();
    // For /opt/bin/game these are /opt/bin/content, then /opt/share/<name>/content.
    const std::vector<std::filesystem::path> places = {
        folder / "content",
        folder.parent_path() / "share" / applicationName / "content",
    };
    for (const std::filesystem::path& place : places) {
        // The error code overload keeps an unreadable place from throwing; it counts as absent and
        // the next is tried.
        if (std::filesystem::is_directory(place, error))
            return place.string();
    }
    Log::Error("The game's content is in neither " + places[0].string() + " nor " +
               places[1].string());
    return {};
}

}  // namespace rr
