#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace rr {
class Text;
}

namespace rr::game {

class GameController;
class LevelController;
class UIController;
struct GameData;
struct LevelGoal;

/// The level's goal on screen with its progress, and the level's end when the record meets it:
/// the session is completed. At every completion the win screen shows the level's prize (paid
/// on the way to the next level) and fills its stars by the time since the level was loaded
/// against the level's seconds for them.
class GoalDisplay : public Component {
public:
    /// Listens to the level changes and loads.
    void OnFirstFrame() override;
    /// Rewrites the goal's progress and completes the level once the goal is met.
    void OnFrame() override;

    /// Seconds of game time since the level on show was loaded.
    float LevelSeconds() const;
    /// The goal on this pass through the levels and its progress in the player's words: "Make a
    /// rank 3 item: 2/3".
    static std::string Words(const LevelGoal& goal, const GameData& record, int pass = 0);

    // Authored.

    /// The session is completed when the goal is met (a scene whose play is scripted for other
    /// ends turns it off).
    bool completeAtGoal = true;
    /// The goal's line on the in-game screen.
    Ref<Text> _goalText;
    /// The prize's line on the win screen.
    Ref<Text> _prizeText;

private:
    void OnLevelLoaded();
    void OnComplete();

    Ref<GameController> _gameController;
    Ref<LevelController> _levelController;
    Ref<UIController> _uiController;
    // A level is on show and not yet won: between its load and its end or the next change.
    bool _playing = false;
    double _loadedAt = 0.0;
    int _loads = 0;
    bool _paysPrize = true;
};

}  // namespace rr::game
