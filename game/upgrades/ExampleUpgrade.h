#pragma once
#include "game/upgrades/Upgrade.h"

namespace rr::game {

/// The upgrade the game ships as the pattern for real ones: a ladder of five tiers whose float
/// values nothing reads yet.
class ExampleUpgrade : public Upgrade<float> {
public:
    ExampleUpgrade();
};

}  // namespace rr::game
