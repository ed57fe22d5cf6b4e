#pragma once
#include "engine/camera/Screen.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"

namespace rr {

class Engine;

/// The platform of tests, benchmarks and tools: no window, a screen of a chosen size, scripted
/// touches, mouse and keys that reach the engine's input at the next frame, and frames of a
/// fixed length.
class HeadlessPlatform {
public:
    /// Drives `engine`; sets the screen to `width` x `height` pixels.
    explicit HeadlessPlatform(Engine& engine, int width = Screen::kDefaultWidth,
                              int height = Screen::kDefaultHeight);

    /// Resizes the screen.
    void SetScreenSize(int width, int height);

    // Scripted input for the next frame. Positions are pixels from the bottom-left, y up.

    void TouchDown(int finger, Vec2 position);
    void TouchMove(int finger, Vec2 position);
    void TouchUp(int finger, Vec2 position);
    void TouchCancel(int finger, Vec2 position);
    void MouseDown(Vec2 position, int button = 0);
    void MouseMove(Vec2 position);
    void MouseUp(Vec2 position, int button = 0);
    void KeyDown(Key key);
    void KeyUp(Key key);

    /// Runs `count` frames of `dt` seconds each.
    void RunFrames(int count, float dt = Time::kFixedDeltaTime);
    /// Moves a finger that is down from `from` to `to` in `frames` equal steps, one per frame.
    void MoveFinger(int finger, Vec2 from, Vec2 to, int frames, float dt = Time::kFixedDeltaTime);
    /// A whole drag in `frames` + 2 frames: the finger goes down at `from` (one frame), moves to
    /// `to` over `frames` frames, and lifts there (one frame).
    void Drag(int finger, Vec2 from, Vec2 to, int frames, float dt = Time::kFixedDeltaTime);

private:
    Engine& _engine;
};

}  // namespace rr
