/*
 * Picks the level for a level index and swaps its content into the scene. The first frame
 * subscribes to onLevelChanged and, with autoLoad, loads the record's level; later signals clear
 * the old content and go through the same choice. Indexes inside the list play in order. The first
 * one past its end erases the tutorial levels from the list, and the rest then cycle or are drawn
 * at random. _tutorialLevelCount remembers how many went, because level indexes still count them.
 */
#include "game/core/LevelController.h"

#include <algorithm>
#include <string>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "game/core/GameController.h"

namespace rr::game {

void LevelController::OnCreate() {
    Singleton<LevelController>::OnCreate();
    ClearOnCreate(onLevelLoaded, "LevelController.onLevelLoaded");
    if (useLevelOrder)
        SetLevels();
}

void LevelController::SetLevels() {
    // Works on a copy, since RemoveTutorialLevels erases from levels while the authored order
    // stays whole.
    levels = levelOrder.levelOrder;
}

void LevelController::OnFirstFrame() {
    _gameController = GameController::Request();
    if (!_gameController)
        return;
    _gameController->onLevelChanged.AddListener(
        *this, [this](int levelIndex) { LevelComplete(levelIndex); });
    GameData& record = _gameController->GetGameData();
    // The override is 1-based and goes into the record itself: 3 sets index 2, which the next save
    // keeps. Zero or less changes nothing.
    if (setCurrentLevelManual > 0)
        record.level = setCurrentLevelManual - 1;
    if (autoLoad) {
        ClearPreviousLevel();
        GetLevelToLoad(record.level);
    }
}

void LevelController::LevelComplete(int levelIndex) {
    ClearPreviousLevel();
    GetLevelToLoad(levelIndex);
}

void LevelController::ClearPreviousLevel() {
    if (!currentLevelObject)
        return;
    // The old content goes at the end of the frame; until then it stands beside the new.
    Destroy(*currentLevelObject);
    currentLevelObject = nullptr;
    currentLevelData.reset();
}

void LevelController::GetLevelToLoad(int levelIndex) {
    if (testLevel) {
        Load(*testLevel);
        return;
    }
    // Only a broken save file holds a negative level index; it plays the first level.
    if (levelIndex < 0) {
        Log::Warning("Level index " + std::to_string(levelIndex) + " is below 0; level 0 is shown");
        levelIndex = 0;
    }
    const auto index = static_cast<std::size_t>(levelIndex);
    if (index < levels.size()) {
        Load(levels[index]);
        return;
    }
    _tutorialLevelCount += RemoveTutorialLevels();
    const int count = static_cast<int>(levels.size());
    if (count == 0) {
        Log::Error("There is no level to play after the tutorial levels");
        return;
    }
    if (loadingType == LoadType::StartOver) {
        // After going back with the debug key the index can be smaller than the number of
        // tutorial levels removed; the cycle goes on backwards then instead of leaving the list.
        const int cycle = ((levelIndex - _tutorialLevelCount) % count + count) % count;
        // With 2 tutorial levels removed and 3 levels left, index 5 gives (5 - 2) % 3 = 0, the
        // first one left. With 4 removed, index 3 gives a remainder of -1, which adding the count
        // turns into 2.
        Load(levels[static_cast<std::size_t>(cycle)]);
    } else {
        Load(levels[static_cast<std::size_t>(Engine::Current().random().Range(0, count))]);
    }
}

int LevelController::PassOf(int levelIndex) const {
    const int tutorials =
        _tutorialLevelCount > 0
            ? _tutorialLevelCount
            : static_cast<int>(std::count_if(levels.begin(), levels.end(),
                                             [](const LevelData& l) { return l.isTutorialLevel; }));
    // Adding the removed count gives the same total before and after the removal. With 2 tutorial
    // levels among 5, index 4 is pass 0, index 5 is (5 - 2) / 3 = 1 and index 8 is pass 2.
    const int all = static_cast<int>(levels.size()) + _tutorialLevelCount;
    const int rest = all - tutorials;
    if (levelIndex < all || rest <= 0)
        return 0;
    return (levelIndex - tutorials) / rest;
}

int LevelController::RemoveTutorialLevels() {
    const auto removed =
        std::erase_if(levels, [](const LevelData& l) { return l.isTutorialLevel; });
    return static_cast<int>(removed);
}

void LevelController::Load(const LevelData& level) {
    const Template* content = Engine::Current().templates().Find(level.levelObject);
    if (!content) {
        Log::Error("There is no level template named " + level.levelObject);
        return;
    }
    currentLevelData = level;
    StartRoutine(LoadLevel(level, *content));
}

// The level is taken by value because the routine outlives the caller's reference into levels. The
// template is not touched after the wait.
Routine LevelController::LoadLevel(LevelData level, const Template& content) {
    currentLevelData = level;
    GameObject& container = gameObject().GetScene().CreateObject(level.levelObject);
    currentLevelObject = &container;
    Engine::Current().world().Instantiate(content, Vec3(0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f),
                                          &container.transform());
    // The old content is destroyed at the end of the frame, so the wait lets onLevelLoaded
    // listeners find only the new level.
    co_await NextFrame();
    onLevelLoaded.Invoke();
}

}  // namespace rr::game
