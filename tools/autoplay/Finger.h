#pragma once
#include <deque>
#include <functional>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Math.h"

namespace rr {
class HeadlessPlatform;
}

namespace rr::autoplay {

/// The bot's one finger (and, for the debug keys, a key press): gestures are laid out frame by
/// frame when they are asked for, and played into the headless platform one frame at a time.
class Finger {
public:
    explicit Finger(HeadlessPlatform& platform) : _platform(platform) {}

    /// Whether a gesture is still being played.
    bool Busy() const { return !_frames.empty(); }

    /// Down on a screen point for one frame, then up.
    void Tap(Vec2 at);
    /// Down on the first point of a path on the board, along it at `speed` world units per
    /// second, held still at its end for `holdFrames`, and up. `screenOf` tells where a board
    /// point shows on the screen.
    void Drag(const std::vector<Vec3>& path, float speed, int holdFrames,
              const std::function<Vec2(Vec3)>& screenOf);
    /// A key pressed for one frame.
    void Press(Key key);
    /// Nothing for this many frames.
    void Wait(int frames);

    /// Hands this frame's part of the gesture to the platform; call once before every frame.
    void BeforeFrame();

private:
    struct Event {
        enum class Kind { Down, Move, Up, KeyDown, KeyUp } kind;
        Vec2 at{0.0f};
        Key key{};
    };
    // One entry per frame still to come: what happens in it (nothing, for a wait).
    std::deque<std::vector<Event>> _frames;
    HeadlessPlatform& _platform;
};

}  // namespace rr::autoplay
