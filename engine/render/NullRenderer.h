#pragma once
#include "engine/render/Renderer.h"

namespace rr {

/// The headless backend: draws nothing. Asked to gather, it keeps each frame's DrawList for
/// tests to read (LastFrame); by default it skips even that.
class NullRenderer final : public Renderer {
public:
    enum class Mode { CountOnly, Gather };
    explicit NullRenderer(Mode mode = Mode::CountOnly) : _mode(mode) {}

    /// Frames rendered so far.
    long FramesDrawn() const { return FramesRendered(); }

protected:
    bool WantsFrame() const override { return _mode == Mode::Gather; }
    void Draw(const DrawList& frame) override {}

private:
    Mode _mode;
};

}  // namespace rr
