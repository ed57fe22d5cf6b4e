#pragma once
#include <memory>

namespace rr {
class AudioClip;
}

namespace rr::game {

class HapticFeedbackController;

/// A game event as the player hears and feels it: a clip at its volume through the sound
/// controller, a haptic through the haptics controller. Either may be left out.
struct Cue {
    std::shared_ptr<const AudioClip> clip;
    float volume = 0.5f;
    void (HapticFeedbackController::*haptic)() = nullptr;

    /// Sounds and vibrates.
    void Play() const;
    void Sound() const;
    void Vibrate() const;
};

}  // namespace rr::game
