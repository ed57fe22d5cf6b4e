#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace rr {
class GameObject;
class Text;
}  // namespace rr

namespace rr::game {

/// Shows what the player should know about their saved game (the application's storage notice:
/// a save that cannot be written, another copy of the game open) on a banner, and hides the
/// banner while there is nothing to say. It sits on an object that is always active.
class StorageNoticeBanner : public Component {
public:
    /// Hides the banner until there is a notice.
    void OnFirstFrame() override;
    /// Follows the notice: a new one shows at once, an empty one hides the banner.
    void OnFrame() override;

    // Authored.

    /// The banner, shown and hidden as a whole.
    Ref<GameObject> banner;
    /// The banner's words.
    Ref<Text> text;

private:
    void Show(const std::string& notice);

    std::string _shown;
};

}  // namespace rr::game
