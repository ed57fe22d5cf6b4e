#pragma once

namespace rr {
class Scene;
}  // namespace rr

namespace rr::game {

struct Screens;
class UpgradeController;

/// Builds the upgrade menu into the in-game UI: a button that slides the menu up from below the
/// screen, the menu with its close button and the example upgrade's panel (its bar marked
/// between tiers, its price and its buy button), and, in development builds, a button that
/// grants money for trying the upgrades out.
UpgradeController& BuildUpgrades(Scene& scene, const Screens& screens);

}  // namespace rr::game
