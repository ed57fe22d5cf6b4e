#pragma once
#include "engine/render/Renderer.h"

namespace rr {

/// The headless backend: draws nothing, counts the frames it was asked to draw.
class NullRenderer final : public Renderer {
public:
    void Render(World& world) override { ++framesDrawn_; }
    /// Frames rendered so far.
    long FramesDrawn() const { return framesDrawn_; }

private:
    long framesDrawn_ = 0;
};

}  // namespace rr
