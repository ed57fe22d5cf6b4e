/*
 * Turns the game controller's session signals into level reports to the publisher SDK. The signals
 * carry no level, so each handler is wrapped to read the record's 0-based index when the signal
 * comes, and the report then adds 1. Starts and completions are looked up in the record's event
 * lists first and appended after the report, so a repeat stays silent.
 */
#include "game/core/AnalyticsBridge.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/build/Build.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/core/GameController.h"

namespace rr::game {
namespace {

bool Contains(const std::vector<std::int32_t>& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

}  // namespace

void AnalyticsBridge::OnFirstFrame() {
    _gameController = GameController::Request();
    if (!_gameController)
        return;
    // The level is read from the record when the signal comes.
    const auto report = [this](void (AnalyticsBridge::*call)(int)) {
        // The closure outlives this method, so it copies the member pointer instead of referring
        // to the local one.
        return [this, call] {
            if (_gameController)
                (this->*call)(_gameController->GetLevel());
        };
    };
    _gameController->onStart.AddListener(*this, report(&AnalyticsBridge::LevelStart));
    _gameController->onComplete.AddListener(*this, report(&AnalyticsBridge::LevelComplete));
    _gameController->onFail.AddListener(*this, report(&AnalyticsBridge::LevelFail));
    // A restart leaves the level index unchanged, so the failure is booked on the level being
    // replayed.
    _gameController->onRestart.AddListener(*this, report(&AnalyticsBridge::LevelFail));
}

bool AnalyticsBridge::Muted() const {
    return muteInDebug && Build::IsDevelopment();
}

void AnalyticsBridge::LevelStart(int levelIndex) {
    if (!_gameController)
        return;
    const int level = levelIndex + 1;
    GameData& record = _gameController->GetGameData();
    // A muted call returns before the list is touched, so that level can still be reported later.
    if (Contains(record.levelStartEventLevels, level) || Muted())
        return;
    Engine::Current().sdk().LevelStarted(level);
    record.AddLevelEvent(level, GameData::EventType::Start);
}

void AnalyticsBridge::LevelComplete(int levelIndex) {
    if (!_gameController)
        return;
    const int level = levelIndex + 1;
    GameData& record = _gameController->GetGameData();
    if (Contains(record.levelEndEventLevels, level) || Muted())
        return;
    Engine::Current().sdk().LevelCompleted(level);
    record.AddLevelEvent(level, GameData::EventType::End);
}

void AnalyticsBridge::LevelFail(int levelIndex) {
    if (!_gameController || Muted())
        return;
    const int level = levelIndex + 1;
    Engine::Current().sdk().LevelFailed(level);
    _gameController->GetGameData().AddLevelEvent(level, GameData::EventType::Fail);
}

}  // namespace rr::game
