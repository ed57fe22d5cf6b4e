#pragma once

namespace rr {
class GameObject;
class Scene;
}  // namespace rr

namespace rr::game {

/// Builds the game scene's sound and haptics controllers, and under `inGameUI` the settings
/// button at the top right with its column of switches: sound, then haptics.
void BuildFeedback(Scene& scene, GameObject& inGameUI);

}  // namespace rr::game
