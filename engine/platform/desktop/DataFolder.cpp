/*
 * Finds and creates the folder for saved games, then claims it for this running copy. Failures are
 * logged rather than thrown: an empty path means there is no folder, and an empty lock means it is
 * not held.
 */
#include "engine/platform/desktop/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/app/Application.h"
#include "engine/log/Log.h"

namespace rr {
namespace {

std::filesystem::path DataHome() {
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty value is not absolute either, so it falls through to HOME as an unset one does.
    // With XDG_DATA_HOME=data and HOME=/home/player the result is /home/player/.local/share.
    if (xdg && std::filesystem::path(xdg).is_absolute())
        return xdg;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share";
    if (xdg && *xdg)
        Log::Error(std::string("There is no folder for the saved game: XDG_DATA_HOME (") + xdg +
                   ") is not an absolute path, so it does not count, and HOME is not set");
    else
        Log::Error("There is no folder for the saved game: neither XDG_DATA_HOME nor HOME is set");
    return {};
}

}  // namespace

std::string DesktopDataFolder(const std::string& applicationName) {
    const std::filesystem::path dataHome = DataHome();
    if (dataHome.empty())
        return {};
    const std::filesystem::path folder = dataHome / applicationName;
    std::error_code error;
    // The error_code form reports failure without throwing, and a folder that already exists is no
    // error.
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        Log::Error("The folder for the saved game, " + folder.string() + ", cannot be made: " +
                   (error ? error.message() : "a file of that name is in the way"));
        return {};
    }
    return folder.string();
}

std::optional<Storage::FolderLock> ClaimDataFolder(const std::string& folder,
                                                   Application& application) {
    std::optional<Storage::FolderLock> lock;
    try {
        lock = Storage::FolderLock::Take(folder, "runway-rope.lock");
    } catch (const std::exception& error) {
        // Without a lock file the game still saves; only a second copy would go unnoticed.
        Log::Warning("The save folder cannot be locked: " + Log::Describe(error));
        return std::nullopt;
    }
    // Only a lock that came back empty without an exception means another copy holds the folder.
    // The caller gets an empty result in both cases, but saving is turned off only here.
    if (!lock) {
        Log::Warning("Another copy of the game is running with the save folder " + folder +
                     ": this one plays without saving");
        application.SetSavingAllowed(false);
        application.SetStorageNotice(
            "The game is open in another window, so progress made here won't be saved.");
    }
    // The caller must keep this value for as long as the game may save, since dropping it gives up
    // the claim.
    return lock;
}

}  // namespace rr
