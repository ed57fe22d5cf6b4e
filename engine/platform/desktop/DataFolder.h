#pragma once
#include <optional>
#include <string>

#include "engine/storage/Storage.h"

namespace rr {

class Application;

/// The folder of the player's files for an application on a desktop:
/// `$XDG_DATA_HOME/<name>`, or `~/.local/share/<name>` when XDG_DATA_HOME is unset or not an
/// absolute path; created when missing. Empty, with the reason logged, when there is no home
/// folder or the folder cannot be made.
std::string DesktopDataFolder(const std::string& applicationName);

/// Takes the data folder for this running copy of the game. While another copy holds it, this
/// one plays without saving: the application's saving is turned off and its storage notice
/// says why. The folder stays this copy's as long as the lock returned lives.
std::optional<Storage::FolderLock> ClaimDataFolder(const std::string& folder,
                                                   Application& application);

}  // namespace rr
