#pragma once
namespace rr {
class Canvas;
class GameObject;
class Scene;
}  // namespace rr

namespace rr::game {

class Tutorial;
class UIController;

/// What the screen layout made, for the layouts that wire to it.
struct Screens {
    Canvas& canvas;
    UIController& ui;
    /// The group shown while a level is played (the money counter, the shop buttons).
    GameObject& inGameUI;
    /// The pointing hand of the first-time hints (the item controller drives it).
    Tutorial& tutorial;
};

/// Builds the screen overlay of the game scene and its controllers: the money counter, the buy
/// and length buttons with their labels, a restart button, the tutorials with the tap-to-play
/// prompt, the win screen with its stars and continue button, the lose screen with its restart
/// button, the tutorial hand and the fade image on top.
Screens BuildScreens(Scene& scene);

}  // namespace rr::game
