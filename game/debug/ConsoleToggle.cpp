/*
 * Watches touches and the C key each frame and flips the panel's active state, doing nothing when
 * no panel is set.
 */
#include "game/debug/ConsoleToggle.h"

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/Pointers.h"
#include "engine/scene/GameObject.h"

namespace rr::game {
namespace {

constexpr int kFingers = 3;

int FingersDown(const Pointers& pointers) {
    int down = 0;
    for (const Pointer& pointer : pointers.All())
        down += pointer.source == PointerSource::Touch && !pointer.IsOver() ? 1 : 0;
    return down;
}

}  // namespace

void ConsoleToggle::OnFrame() {
    Engine& engine = Engine::Current();
    const int fingers = FingersDown(engine.pointers());
    // The flag keeps a held touch from toggling every frame: counts of 3, 2, 3 toggle once, and
    // only a count of 0 arms it again.
    if (fingers >= kFingers && !_fingersCounted) {
        _fingersCounted = true;
        Toggle();
    } else if (fingers == 0) {
        _fingersCounted = false;
    }
    if (engine.input().GetKeyDown(Key::C))
        Toggle();
}

void ConsoleToggle::Toggle() {
    if (panel)
        panel->SetActive(!panel->ActiveSelf());
}

}  // namespace rr::game
