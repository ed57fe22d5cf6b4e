/*
 * Chooses the user's data directory from the environment, then makes the application's own folder
 * inside it. Failures are logged and give an empty string, which callers must check before
 * building paths on it.
 */
#include "engine/platform/desktop/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/log/Log.h"

namespace rr {
namespace {

std::filesystem::path DataHome() {
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && std::filesystem::path(xdg).is_absolute())
        return xdg;
    // Reached when XDG_DATA_HOME is unset, empty or relative. An empty HOME is refused, as it
    // would give a path relative to the working directory.
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share";
    return {};
}

}  // namespace

std::string DesktopDataFolder(const std::string& applicationName) {
    const std::filesystem::path dataHome = DataHome();
    if (dataHome.empty()) {
        Log::Error("There is no folder for the saved game: neither XDG_DATA_HOME nor HOME is set");
        return {};
    }
    const std::filesystem::path folder = dataHome / applicationName;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // A folder that already exists is no error, so later runs pass here too.
    if (error || !std::filesystem::is_directory(folder)) {
        Log::Error("The folder for the saved game, " + folder.string() + ", cannot be made: " +
                   (error ? error.message() : "a file of that name is in the way"));
        return {};
    }
    return folder.string();
}

}  // namespace rr
