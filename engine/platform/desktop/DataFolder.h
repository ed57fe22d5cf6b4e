#pragma once
#include <string>

namespace rr {

/// The folder of the player's files for an application on a desktop:
/// `$XDG_DATA_HOME/<name>`, or `~/.local/share/<name>` when XDG_DATA_HOME is unset or not an
/// absolute path; created when missing. Empty, with the reason logged, when there is no home
/// folder or the folder cannot be made.
std::string DesktopDataFolder(const std::string& applicationName);

}  // namespace rr
