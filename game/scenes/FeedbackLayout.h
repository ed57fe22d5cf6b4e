#pragma once

namespace rr {
class Scene;
}  // namespace rr

namespace rr::game {

class Anchor;
class ItemController;

/// Builds the game scene's sound and haptics controllers and the cues that play a sound and a
/// haptic on the game's events (a merge, a purchase, the rope attaching, the level won). Runs
/// after the items and the rope are built.
void BuildFeedback(Scene& scene, ItemController& items, Anchor& anchor);

}  // namespace rr::game
