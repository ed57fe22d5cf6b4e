#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace rr::game {

class GameController;

/// Reports the player's way through the levels to the publisher SDK with 1-based level
/// numbers: each level's start and completion once over the life of the save file, every
/// failure (a loss or a restart) each time. The memory of what was reported lives in the record.
class AnalyticsBridge : public Component {
public:
    /// Listens to the game controller's session signals.
    void OnFirstFrame() override;

    /// Reports the start of the level with this 0-based index, unless already reported.
    void LevelStart(int levelIndex);
    /// Reports the completion of the level with this 0-based index, unless already reported.
    void LevelComplete(int levelIndex);
    /// Reports a failure of the level with this 0-based index.
    void LevelFail(int levelIndex);

    /// In a development build, report and record nothing.
    bool muteInDebug = true;

private:
    bool Muted() const;

    Ref<GameController> _gameController;
};

}  // namespace rr::game
