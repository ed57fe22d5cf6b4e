#pragma once

namespace rr {
class Engine;
}

namespace rr::game {

/// Gives the page a read-only look at the game for whoever checks it from outside (the browser
/// test): `Module.gameState()` returns the loaded scene, the money, the level, the sound and
/// haptics switches and the items on the board with where they show on the screen;
/// `Module.screenPoint(name)` where the named object shows. Nothing can be changed through it.
void ExposeGameState(Engine& engine);

}  // namespace rr::game
