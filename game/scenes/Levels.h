#pragma once

namespace rr {
class World;
}

namespace rr::game {

/// Registers the content template of every level with the world, by the names the level
/// assets give ("Level_Catwalk").
void RegisterLevelTemplates(World& world);

}  // namespace rr::game
