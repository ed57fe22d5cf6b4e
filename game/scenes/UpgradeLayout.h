#pragma once

namespace rr {
class Scene;
}  // namespace rr

namespace rr::game {

struct DressLine;
class PurchaseRefusal;
struct Screens;
class UpgradeController;
struct UpgradeLadders;

/// Builds the upgrade menu into the in-game UI: a button that slides the menu up from below the
/// screen, the menu with its close button and a card for each upgrade that changes play (walk
/// speed, starting price, coin value, on the ladders of `ladders`, at work on the dress line),
/// each with its name, what its next tier gives, its bar marked between tiers and its buy button
/// with the price, which answers a press without the money through `refusal`; in development
/// builds, a button that grants money for trying them out.
UpgradeController& BuildUpgrades(Scene& scene, const Screens& screens,
                                 const UpgradeLadders& ladders, const DressLine& dresses,
                                 PurchaseRefusal& refusal);

}  // namespace rr::game
