/*
 * Fills a five-tier ladder whose free first tier is where players start.
 */
#include "game/upgrades/ExampleUpgrade.h"

namespace rr::game {

ExampleUpgrade::ExampleUpgrade() : Upgrade(std::type_identity<ExampleUpgrade>{}) {
    Tiers = {{0, 1.0f}, {250, 1.25f}, {1000, 1.5f}, {5000, 2.0f}, {25000, 3.0f}};
}

}  // namespace rr::game
