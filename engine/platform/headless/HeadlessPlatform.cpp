/*
 * Stands in for a window by driving the engine directly: the touch, mouse and key calls only queue
 * events, and RunFrames advances the engine with the given dt instead of a clock. Input therefore
 * needs a following frame to be ticked. MoveFinger and Drag combine the two, so a gesture is
 * spread over frames as a real one would be.
 */
#include "engine/platform/headless/HeadlessPlatform.h"

#include "engine/app/Engine.h"
#include "engine/camera/Screen.h"
#include "engine/input/Input.h"

namespace rr {

HeadlessPlatform::HeadlessPlatform(Engine& engine, int width, int height) : _engine(engine) {
    SetScreenSize(width, height);
}

void HeadlessPlatform::SetScreenSize(int width, int height) {
    _engine.screen().SetSize(width, height);
}

void HeadlessPlatform::TouchDown(int finger, Vec2 position) {
    _engine.input().Queue(InputEvent::TouchStart(finger, position));
}

void HeadlessPlatform::TouchMove(int finger, Vec2 position) {
    _engine.input().Queue(InputEvent::TouchMove(finger, position));
}

void HeadlessPlatform::TouchUp(int finger, Vec2 position) {
    _engine.input().Queue(InputEvent::TouchEnd(finger, position));
}

void HeadlessPlatform::TouchCancel(int finger, Vec2 position) {
    _engine.input().Queue(InputEvent::TouchCancel(finger, position));
}

void HeadlessPlatform::MouseDown(Vec2 position, int button) {
    _engine.input().Queue(InputEvent::MouseDown(button, position));
}

void HeadlessPlatform::MouseMove(Vec2 position) {
    _engine.input().Queue(InputEvent::MouseMove(position));
}

void HeadlessPlatform::MouseUp(Vec2 position, int button) {
    _engine.input().Queue(InputEvent::MouseUp(button, position));
}

void HeadlessPlatform::KeyDown(Key key) {
    _engine.input().Queue(InputEvent::KeyDown(key));
}

void HeadlessPlatform::KeyUp(Key key) {
    _engine.input().Queue(InputEvent::KeyUp(key));
}

void HeadlessPlatform::RunFrames(int count, float dt) {
    for (int i = 0; i < count; ++i)
        _engine.Tick(dt);
}

// Starts at step 1, as the finger is already at `from`: going from x = 0 to 100 in 4 frames gives
// 25, 50, 75 and 100. With no frames, nothing is queued.
void HeadlessPlatform::MoveFinger(int finger, Vec2 from, Vec2 to, int frames, float dt) {
    for (int i = 1; i <= frames; ++i) {
        TouchMove(finger, glm::mix(from, to, static_cast<float>(i) / static_cast<float>(frames)));
        RunFrames(1, dt);
    }
}

// Each phase gets its own frame, so the press, the moves and the lift are never queued for the
// same tick.
void HeadlessPlatform::Drag(int finger, Vec2 from, Vec2 to, int frames, float dt) {
    TouchDown(finger, from);
    RunFrames(1, dt);
    MoveFinger(finger, from, to, frames, dt);
    TouchUp(finger, to);
    RunFrames(1, dt);
}

}  // namespace rr
