#pragma once

namespace rr {
class Engine;
}

namespace rr::game {

/// Gives the page a read-only look at the game for whoever checks it from outside (the browser
/// test): `Module.gameState()` returns the loaded scene, the money, the level and the items on
/// the board. Nothing can be changed through it.
void ExposeGameState(Engine& engine);

}  // namespace rr::game
