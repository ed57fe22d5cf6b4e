#pragma once

namespace rr {
class Templates;
}

namespace rr::game {

/// Registers the dress model of every price range with the engine's templates, by the names the
/// economy tables give: "DressPlain", "DressRuffle", "DressLace", "DressVelvet", "DressSequin" and
/// "DressGold", each richer than the one before. A model stands on the rope point it is placed
/// at, upright in the board's plane, about 0.8 units tall.
void RegisterDressModels(Templates& templates);

}  // namespace rr::game
