/*
 * Files a level number under its event type. Nothing is filtered here, so a caller that wants each
 * level once checks the list first.
 */
#include "game/core/GameData.h"

namespace rr::game {

void GameData::AddLevelEvent(int levelIndex, EventType eventType) {
    switch (eventType) {
        case EventType::Start:
            levelStartEventLevels.push_back(levelIndex);
            break;
        case EventType::End:
            levelEndEventLevels.push_back(levelIndex);
            break;
        case EventType::Fail:
            levelFailEventLevels.push_back(levelIndex);
            break;
    }
}

}  // namespace rr::game
