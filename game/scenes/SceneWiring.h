#pragma once

namespace rr {
class Scene;
}

namespace rr::game {

class CameraController;
class DropdownController;
class GameController;
class ItemController;
class LevelController;
class UpgradeController;
struct DressLine;
struct FeedbackCues;
struct RopeLine;

/// What the scene's builders made whose events reach another part of the scene.
struct SceneParts {
    GameController& game;
    LevelController& levels;
    CameraController& cameras;
    ItemController& items;
    const RopeLine& rope;
    const DressLine& dresses;
    const FeedbackCues& cues;
    DropdownController& settings;
    UpgradeController& upgrades;
};

/// The scene's wiring, its last builder: every listener that joins what two builders made, or
/// that hears a controller's signal, is connected here and nowhere else. Controllers empty their
/// signals as they come to life, after the builders have run (ClearOnCreate), so the component
/// this adds connects them in its first frame, when every controller lives: a level won or lost
/// turns the view to the level-end camera, chimes, and folds the settings and the upgrade menu;
/// the next level load turns it back; a level change puts the rope line back at rest; an item
/// picked up lets the rope settle its length; merges, purchases, a refused purchase, the rope
/// attaching and the coins reaching the counter play their cues.
void WireScene(Scene& scene, const SceneParts& parts);

}  // namespace rr::game
