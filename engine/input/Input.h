#pragma once
#include <array>
#include <vector>

#include "engine/math/Math.h"

namespace rr {

/// The keyboard keys the game reads.
// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Escape, Space, Enter, Left, Right, Up, Down,
    Count  ///< the number of keys, not a key
};
// clang-format on

/// Where a touch is in its life during this frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen, as this frame sees it.
struct Touch {
    int fingerId = 0;
    /// Pixels from the bottom-left corner of the screen, y up.
    Vec2 position{0.0f};
    /// Movement since the previous frame, in pixels.
    Vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

/// A raw event from the platform, already in screen pixels with the origin at the bottom-left.
struct InputEvent {
    enum class Kind {
        TouchStart,
        TouchMove,
        TouchEnd,
        TouchCancel,
        MouseDown,
        MouseUp,
        MouseMove,
        KeyDown,
        KeyUp
    };

    Kind kind = Kind::MouseMove;
    /// The finger of a touch event, the button of a mouse button event.
    int id = 0;
    Vec2 position{0.0f};
    Key key = Key::A;

    static InputEvent TouchStart(int finger, Vec2 position) {
        return {Kind::TouchStart, finger, position};
    }
    static InputEvent TouchMove(int finger, Vec2 position) {
        return {Kind::TouchMove, finger, position};
    }
    static InputEvent TouchEnd(int finger, Vec2 position) {
        return {Kind::TouchEnd, finger, position};
    }
    static InputEvent TouchCancel(int finger, Vec2 position) {
        return {Kind::TouchCancel, finger, position};
    }
    static InputEvent MouseDown(int button, Vec2 position) {
        return {Kind::MouseDown, button, position};
    }
    static InputEvent MouseUp(int button, Vec2 position) {
        return {Kind::MouseUp, button, position};
    }
    static InputEvent MouseMove(Vec2 position) { return {Kind::MouseMove, 0, position}; }
    static InputEvent KeyDown(Key key) { return {Kind::KeyDown, 0, {}, key}; }
    static InputEvent KeyUp(Key key) { return {Kind::KeyUp, 0, {}, key}; }
};

/// This frame's touches, mouse and keys. The platform queues raw events at any time on the main
/// thread; the first phase of the frame turns them into the state the frame reads. The engine
/// owns one (`Engine::Current().input()`).
class Input {
public:
    /// Mouse buttons tracked: 0 primary, 1 secondary, 2 middle.
    static constexpr int kMouseButtons = 3;

    Input() = default;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    /// Queues a platform event for the next frame.
    void Queue(const InputEvent& event);
    /// The events queued for the next frame, oldest first.
    const std::vector<InputEvent>& Queued() const { return _queue; }
    /// Turns the queued events into this frame's state (phase 1 of the frame).
    void BeginFrame();

    /// Touches of this frame, in the order their fingers went down.
    int TouchCount() const { return static_cast<int>(_touches.size()); }
    /// The touch at `index` (0 .. TouchCount() - 1); throws std::out_of_range otherwise.
    const Touch& GetTouch(int index) const;

    /// Whether the button is held, went down this frame, or was released this frame.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    /// The mouse pointer in pixels from the bottom-left corner.
    Vec2 MousePosition() const { return _mousePosition; }

    /// Whether the key went down this frame.
    bool GetKeyDown(Key key) const;

private:
    bool Apply(const InputEvent& event);
    bool ApplyTouch(const InputEvent& event);
    bool ApplyMouse(const InputEvent& event);
    bool ApplyKey(const InputEvent& event);
    Touch* FindTouch(int finger);

    std::vector<InputEvent> _queue;
    std::vector<Touch> _touches;
    std::array<bool, kMouseButtons> _buttonHeld{};
    std::array<bool, kMouseButtons> _buttonDown{};
    std::array<bool, kMouseButtons> _buttonUp{};
    Vec2 _mousePosition{0.0f};
    std::array<bool, static_cast<int>(Key::Count)> _keyHeld{};
    std::array<bool, static_cast<int>(Key::Count)> _keyDown{};
};

}  // namespace rr
