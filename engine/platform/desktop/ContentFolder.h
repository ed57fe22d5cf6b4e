#pragma once
#include <string>

namespace rr {

/// The game's content folder, found from where the executable is: `content/` beside it (the
/// build and a copied game), else `../share/<name>/content` (an installed game). Empty, with the
/// places tried logged, when neither exists.
std::string DesktopContentFolder(const std::string& applicationName);

}  // namespace rr
