#pragma once
#include <functional>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Math.h"

namespace rr {

/// Where a pointer comes from.
enum class PointerSource { Touch, Mouse };

/// One pointer in this frame: a finger on the screen, or the mouse's primary button from the
/// frame it goes down to the frame it is released.
struct Pointer {
    PointerSource source = PointerSource::Touch;
    /// The touch's finger; 0 for the mouse.
    int finger = 0;
    /// A touch's phase; the mouse goes Began, Moved or Stationary while held, then Ended.
    TouchPhase phase = TouchPhase::Began;
    /// Pixels from the bottom-left corner of the screen, y up.
    Vec2 position{0.0f};
    /// Whether it went down over the UI, which then owns its press.
    bool beganOverUI = false;
    /// Whether it is over the UI in this frame (tested at its point held inside the screen).
    bool overUI = false;

    /// Whether this frame is its last: lifted, released or cancelled.
    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
    /// Whether `other` is the same finger, or the mouse too.
    bool SameAs(const Pointer& other) const {
        return source == other.source && finger == other.finger;
    }
};

/// This frame's pointers, worked out once at the start of pointer routing, each tested once
/// against the UI: the UI, the routing to colliders and the game's input all read them, so they
/// agree on what began over the UI. The engine owns one (`Engine::Current().pointers()`).
class Pointers {
public:
    /// Whether a screen point is over the UI; none means never (the engine sets the UI's test).
    std::function<bool(Vec2)> isOverUI;

    /// Reads this frame's touches and mouse from `input`; a screen of `screenSize` pixels.
    void Update(const Input& input, Vec2 screenSize);

    /// The fingers in the order they went down, then the mouse while its button is down.
    const std::vector<Pointer>& All() const { return _pointers; }
    /// The pointer the game follows: the first finger on the screen, else the mouse while its
    /// button is down (nullptr when none).
    const Pointer* Primary() const { return _pointers.empty() ? nullptr : &_pointers.front(); }
    /// The number of fingers on the screen, lifted ones included in the frame they lift.
    int TouchCount() const { return _touchCount; }
    /// The mouse while its primary button is down or released this frame (nullptr otherwise).
    const Pointer* Mouse() const;
    /// Where the mouse is, pressed or not.
    Vec2 MousePosition() const { return _mousePosition; }
    /// This frame's press: the first pointer that went down (nullptr when none did).
    const Pointer* Press() const;
    /// The same finger, or the mouse, in this frame (nullptr when it is gone).
    const Pointer* Find(const Pointer& pointer) const;

private:
    Pointer Read(PointerSource source, int finger, TouchPhase phase, Vec2 position,
                 Vec2 screenSize) const;

    std::vector<Pointer> _pointers;
    std::vector<Pointer> _previous;
    int _touchCount = 0;
    Vec2 _mousePosition{0.0f};
};

}  // namespace rr
