#pragma once
#include "engine/scene/Component.h"
#include "game/debug/IDebuggable.h"

namespace rr::game {

/// A tuning script for the debug field: the number typed becomes the game's time scale, to
/// watch the game in slow motion (0.25) or speed it up (4); 0 freezes it, 1 is normal.
class TimeScaleTuner : public Component, public IDebuggable<float> {
public:
    void SetValue(float value) override;
};

}  // namespace rr::game
