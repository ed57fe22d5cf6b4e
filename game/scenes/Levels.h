#pragma once
#include <string>

#include "engine/math/Math.h"

namespace rr {
class Templates;
}

namespace rr::game {

struct LevelOrder;

/// Registers the content template of every level of the order with the engine's templates,
/// under the name its level object gives ("Level_Catwalk"): the pins its file lists, each a
/// peg on the "Pin" layer that the rope winds round.
void RegisterLevelTemplates(Templates& templates, const LevelOrder& order);

/// Why a level's pin cannot stand at this point of the board (empty when it can): it must stand
/// on the board, off the slots, clear of the rope's start, the anchor's rest and its target, and
/// of the rope lying at rest between the first two.
std::string PinProblem(Vec2 point);

}  // namespace rr::game
