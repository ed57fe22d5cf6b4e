#pragma once

namespace rr {
class GameObject;
class Scene;
}  // namespace rr

namespace rr::game {

class DropdownController;

/// Builds under `inGameUI` the settings button at the top right with its column of switches,
/// sound, then haptics, folded until the button is pressed.
DropdownController& BuildSettings(Scene& scene, GameObject& inGameUI);

}  // namespace rr::game
