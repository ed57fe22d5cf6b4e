#pragma once
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace rr::game {

class SoundController;

/// The sound entry of the settings column: a press flips the sound switch, and the button's
/// picture shows whether sound is on.
class DropdownSound : public Component {
public:
    /// Wires the button, then draws the picture a frame later, once the sound controller has
    /// restored the switch.
    void OnFirstFrame() override;

    // Authored.

    Ref<Button> _soundButton;
    /// The sprites shown while sound is on and while it is muted.
    std::string _soundOn;
    std::string _soundOff;

private:
    Routine Start();
    void ToggleSound();
    void SetSoundSprite();

    Ref<SoundController> soundController;
};

}  // namespace rr::game
