#include "game/scenes/GoalLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/scenes/ScreenLayout.h"
#include "game/scenes/UiParts.h"
#include "game/ui/GoalDisplay.h"
#include "game/ui/UIController.h"

namespace rr::game {
namespace {

constexpr Color kPlum{0.353f, 0.176f, 0.290f, 1.0f};  // #5A2D4A: text on light
constexpr Color kGold{1.0f, 0.784f, 0.341f, 1.0f};

}  // namespace

void BuildGoal(Scene& scene, const Screens& screens) {
    // Under the money counter's pill, in the band above the board: small, and never over the
    // counter or the shop buttons.
    GameObject& line = scene.CreateObject("Goal", &screens.inGameUI);
    UiParts::Place(line, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -226.0f}, {1000.0f, 64.0f});
    Text& goal = UiParts::Label(scene, line, "", 52.0f);
    goal.color = kPlum;
    goal.outlineColor = {1.0f, 1.0f, 1.0f, 0.9f};

    // Between the stars and the continue button.
    GameObject& prizeLine = scene.CreateObject("Prize", &*screens.ui.winScreen);
    UiParts::Place(prizeLine, {0.5f, 0.505f}, Vec2(0.5f), Vec2(0.0f), {800.0f, 80.0f});
    Text& prize = UiParts::Label(scene, prizeLine, "", 60.0f);
    prize.color = kGold;

    auto& display = scene.CreateObject("GoalDisplay").AddComponent<GoalDisplay>();
    display._goalText = goal;
    display._prizeText = prize;
}

}  // namespace rr::game
