#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace rr::game {

/// Moves a tutorial marker along a looping figure eight around where it starts: one horizontal
/// swing for every two vertical ones, `xScale` percent of the screen width and `yScale` percent
/// of its height to each side.
class JoystickTutorial : public Component {
public:
    /// Takes the marker's start position.
    void OnFirstFrame() override;
    /// Places the marker on the path at the time since the scene was loaded.
    void OnFrame() override;

    float speed = 1.0f;
    float xScale = 1.0f;
    float yScale = 1.0f;

private:
    Vec3 startPos{0.0f};
};

}  // namespace rr::game
