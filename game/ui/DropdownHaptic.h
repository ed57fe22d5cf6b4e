#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace rr::game {

class HapticFeedbackController;

/// The haptics entry of the settings column: a press flips the haptics switch, and its icon
/// shows only while haptics are on.
class DropdownHaptic : public Component {
public:
    /// Wires the button, then shows the icon a frame later, once the haptics controller has
    /// restored the switch whichever first frame runs first.
    void OnFirstFrame() override;

    // Authored.

    Ref<Button> _hapticButton;
    /// The icon shown while haptics are on.
    Ref<GameObject> hapticImage;

private:
    Routine Start();
    void ToggleHaptic();
    void SetHapticSprite();

    Ref<HapticFeedbackController> hapticController;
};

}  // namespace rr::game
