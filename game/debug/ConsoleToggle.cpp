/*
 * Polls touches and the keyboard each frame and flips a panel's visibility, using a flag to count
 * a held gesture once.
 */
#include "game/debug/ConsoleToggle.h"

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"

namespace rr::game {
namespace {

constexpr int kFingers = 3;

int FingersDown(const Input& input) {
    int down = 0;
    for (int i = 0; i < input.TouchCount(); ++i) {
        const TouchPhase phase = input.GetTouch(i).phase;
        // A touch that ended this frame is still listed but no longer counts as a finger down.
        down += phase != TouchPhase::Ended && phase != TouchPhase::Canceled ? 1 : 0;
    }
    return down;
}

}  // namespace

void ConsoleToggle::OnFrame() {
    const Input& input = Engine::Current().input();
    const int fingers = FingersDown(input);
    // Going from 3 fingers to 2 and back to 3 toggles once, since only 0 clears the flag.
    if (fingers >= kFingers && !_fingersCounted) {
        _fingersCounted = true;
        Toggle();
    } else if (fingers == 0) {
        _fingersCounted = false;
    }
    if (input.GetKeyDown(Key::C))
        Toggle();
}

void ConsoleToggle::Toggle() {
    if (panel)
        panel->SetActive(!panel->ActiveSelf());
}

}  // namespace rr::game
