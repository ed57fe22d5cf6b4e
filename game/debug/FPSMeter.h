#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace rr {
class Text;
}

namespace rr::game {

/// Shows the frame rate in a label, "FPS: 60", averaged over the last `_filterSize` frames of
/// game time (so it reads high while the time scale is below 1). Until the window has filled,
/// the frames not yet seen count as 0 seconds and the rate reads high.
class FPSMeter : public Component {
public:
    /// Where the rate is shown.
    Ref<Text> _text;
    /// Frames averaged; at least 1.
    int _filterSize = 1;

    void OnCreate() override;
    void OnFrame() override;

private:
    void AddToFilter(float value);
    float GetAverageDeltaTime() const;

    /// The last frame times, oldest first.
    std::vector<float> _deltaTimes;
};

}  // namespace rr::game
