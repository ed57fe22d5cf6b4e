#pragma once

namespace rr {
class GameObject;
class Scene;
}  // namespace rr

namespace rr::game {

class Anchor;
class ItemController;

/// Builds the game scene's sound and haptics controllers, the cues that play a sound and a
/// haptic on the game's events (a merge, a purchase, the rope attaching, the level won), and
/// under `inGameUI` the settings button at the top right with its column of switches: sound,
/// then haptics. Runs after the items and the rope are built.
void BuildFeedback(Scene& scene, GameObject& inGameUI, ItemController& items, Anchor& anchor);

}  // namespace rr::game
