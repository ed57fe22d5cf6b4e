#pragma once
#include <memory>

#include "engine/scene/Template.h"

namespace rr {
class Scene;
}

namespace rr::game {

class DressController;
class ItemController;
class MoneyParticleController;
class ProgressionData;
struct RopeLine;
struct Screens;

/// What the dress layout made.
struct DressLine {
    DressController& dresses;
    MoneyParticleController& money;
};

/// The dress template: the dress with its trigger, its spline rider (off until it rides), the
/// price label above it, the placeholder its model hangs from and the particles of the fast
/// period.
Template DressTemplate(std::shared_ptr<const ProgressionData> progression);

/// Builds the dress line: the queue along the top of the board from its spawn point at the right
/// to the rope's start, the dress controller wired to the anchor, and the money burst that flies
/// the coins of every paying dress to the money counter. Runs after the screens, the items and the
/// rope.
DressLine BuildDresses(Scene& scene, const RopeLine& rope, const Screens& screens,
                       ItemController& items);

}  // namespace rr::game
