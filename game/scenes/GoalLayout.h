#pragma once

namespace rr {
class Scene;
}

namespace rr::game {

struct Screens;

/// Builds the level's goal line on the in-game screen, under the money counter, the prize line
/// on the win screen, and the goal display that keeps them and ends the level at its goal.
void BuildGoal(Scene& scene, const Screens& screens);

}  // namespace rr::game
