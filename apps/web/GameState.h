#pragma once

namespace rr {
class Engine;
}

namespace rr::game {

/// Gives the page a read-only look at the game for whoever checks it from outside (the browser
/// test): `Module.gameState()` returns the loaded scene and the last frame's draw calls; in the
/// boot scene the loading bar and how full it is, and where the damaged-data screen's title
/// shows once the game's data could not be loaded; in the game scene the money, the level, the
/// sound and haptics switches, the items on the board and the next one's price, the dresses
/// (all, and those riding), what the upgrades set (the dresses' normal speed, the period between
/// them, a new dress's price, the coins' value) and the record's tier of each upgrade, and
/// where things are on the screen (the items, the shop buttons,
/// the money counter and its text, the anchor, its target, the pins); `Module.screenPoint(name)`
/// where the named object shows. Points are {x, y} in drawing-buffer pixels from the
/// bottom-left. Nothing can be changed through it: a test acts through touches only.
void ExposeGameState(Engine& engine);

}  // namespace rr::game
