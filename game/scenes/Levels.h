#pragma once

namespace rr {
class Templates;
}

namespace rr::game {

/// Registers the content template of every level with the engine's templates, by the names the
/// level assets give ("Level_Catwalk").
void RegisterLevelTemplates(Templates& templates);

}  // namespace rr::game
