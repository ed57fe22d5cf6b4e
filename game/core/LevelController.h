#pragma once
#include <optional>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "game/core/LevelData.h"
#include "game/core/LevelOrder.h"
#include "game/core/Signals.h"
#include "game/core/Singleton.h"

namespace rr::game {

class GameController;

/// Shows the level content for the player's level index: plays the list in order, drops the
/// tutorial levels once the index runs past its end and then starts over from the first
/// remaining level or picks one at random. Reloads on every level change of the game
/// controller, restarts included, and raises onLevelLoaded one frame after the content is in.
class LevelController : public Singleton<LevelController> {
public:
    /// What to play once the index is past the end of the list.
    enum class LoadType { Random = 0, StartOver = 1 };

    /// Registers the controller, makes onLevelLoaded and builds `levels` from `levelOrder`
    /// when `useLevelOrder` is on.
    void OnCreate() override;
    /// Listens to the game controller's level changes and loads the record's level (`autoLoad`).
    void OnFirstFrame() override;

    /// Replaces the shown level by the one for this level index.
    void LevelComplete(int levelIndex);

    /// The level being shown (none before the first load).
    const std::optional<LevelData>& CurrentLevelData() const { return currentLevelData; }
    /// Which pass through the level list a level index falls in: 0 for the list's first pass,
    /// tutorial levels included, then 1, 2... for each time the rest comes round again.
    int PassOf(int levelIndex) const;
    /// The container object of the shown level (empty before the first load).
    Ref<GameObject> CurrentLevelObject() const { return currentLevelObject; }

    /// A level's content has been put into the scene (one frame after it was created).
    Signal<> onLevelLoaded;

    // Authored.

    LevelOrder levelOrder;
    /// The working level list; loses its tutorial levels at the first pass beyond its end.
    std::vector<LevelData> levels;
    /// When set, this level is shown for every level index.
    std::optional<LevelData> testLevel;
    /// Load the record's level on the first frame.
    bool autoLoad = true;
    LoadType loadingType = LoadType::StartOver;
    /// When above 0, the record's level index becomes this value minus 1 on the first frame.
    int setCurrentLevelManual = 0;
    /// Build `levels` from `levelOrder`.
    bool useLevelOrder = false;

private:
    void SetLevels();
    void ClearPreviousLevel();
    void GetLevelToLoad(int levelIndex);
    int RemoveTutorialLevels();
    void Load(const LevelData& level);
    Routine LoadLevel(LevelData level, const Template& content);

    std::optional<LevelData> currentLevelData;
    Ref<GameObject> currentLevelObject;
    Ref<GameController> _gameController;
    int _tutorialLevelCount = 0;
};

}  // namespace rr::game
