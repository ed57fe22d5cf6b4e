#include "engine/input/Input.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace rr {
namespace {

bool IsOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

bool ValidButton(int button) {
    return button >= 0 && button < Input::kMouseButtons;
}

bool ValidKey(Key key) {
    return static_cast<int>(key) >= 0 && key < Key::Count;
}

}  // namespace

void Input::Queue(const InputEvent& event) {
    _queue.push_back(event);
}

void Input::BeginFrame() {
    // Ended and cancelled touches were reported for one frame; the others hold still until an
    // event says they moved.
    std::erase_if(_touches, [](const Touch& t) { return IsOver(t.phase); });
    for (Touch& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0.0f);
    }
    _buttonDown.fill(false);
    _buttonUp.fill(false);
    _keyDown.fill(false);

    // A frame shows one change per finger, button or key: an event that would make a second
    // one (a tap that began and ended between two frames) waits, with everything after it, for
    // the next frame, so no press or release is lost. The first event always applies.
    size_t applied = 0;
    while (applied < _queue.size() && Apply(_queue[applied]))
        ++applied;
    _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(applied));
}

bool Input::Apply(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::TouchStart:
        case InputEvent::Kind::TouchMove:
        case InputEvent::Kind::TouchEnd:
        case InputEvent::Kind::TouchCancel:
            return ApplyTouch(event);
        case InputEvent::Kind::MouseDown:
        case InputEvent::Kind::MouseUp:
        case InputEvent::Kind::MouseMove:
            return ApplyMouse(event);
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyUp:
            return ApplyKey(event);
    }
    return true;
}

bool Input::ApplyTouch(const InputEvent& event) {
    Touch* touch = FindTouch(event.id);
    if (!touch) {
        // Moves and ends of a finger that is not down are stale: drop them.
        if (event.kind == InputEvent::Kind::TouchStart)
            _touches.push_back({event.id, event.position, Vec2(0.0f), TouchPhase::Began});
        return true;
    }
    if (IsOver(touch->phase))
        return event.kind != InputEvent::Kind::TouchStart;  // the finger comes back next frame
    if (touch->phase == TouchPhase::Began)
        return false;  // a touch reports its beginning alone, where it began

    if (event.position != touch->position) {
        touch->deltaPosition += event.position - touch->position;
        touch->position = event.position;
        touch->phase = TouchPhase::Moved;
    }
    // A second start of a finger that is down only moves it.
    if (event.kind == InputEvent::Kind::TouchEnd)
        touch->phase = TouchPhase::Ended;
    if (event.kind == InputEvent::Kind::TouchCancel)
        touch->phase = TouchPhase::Canceled;
    return true;
}

bool Input::ApplyMouse(const InputEvent& event) {
    if (event.kind == InputEvent::Kind::MouseMove) {
        // Like a touch, a press is seen where it happened: a move after it waits.
        const bool pressed =
            std::find(_buttonDown.begin(), _buttonDown.end(), true) != _buttonDown.end();
        if (pressed && event.position != _mousePosition)
            return false;
        _mousePosition = event.position;
        return true;
    }
    if (!ValidButton(event.id))
        return true;
    const auto b = static_cast<size_t>(event.id);
    if (event.kind == InputEvent::Kind::MouseDown) {
        if (_buttonHeld[b])
            return true;
        if (_buttonUp[b])
            return false;
        _buttonHeld[b] = _buttonDown[b] = true;
    } else {
        if (!_buttonHeld[b])
            return true;
        if (_buttonDown[b])
            return false;
        _buttonHeld[b] = false;
        _buttonUp[b] = true;
    }
    _mousePosition = event.position;
    return true;
}

bool Input::ApplyKey(const InputEvent& event) {
    if (!ValidKey(event.key))
        return true;
    const auto k = static_cast<size_t>(event.key);
    if (event.kind == InputEvent::Kind::KeyUp) {
        _keyHeld[k] = false;
        return true;
    }
    if (_keyHeld[k])
        return true;  // the platform's key repeat is not a new press
    if (_keyDown[k])
        return false;
    _keyHeld[k] = _keyDown[k] = true;
    return true;
}

Touch* Input::FindTouch(int finger) {
    auto it = std::find_if(_touches.begin(), _touches.end(),
                           [finger](const Touch& t) { return t.fingerId == finger; });
    return it == _touches.end() ? nullptr : &*it;
}

const Touch& Input::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount())
        throw std::out_of_range("No touch at index " + std::to_string(index));
    return _touches[static_cast<size_t>(index)];
}

bool Input::GetMouseButton(int button) const {
    return ValidButton(button) && _buttonHeld[static_cast<size_t>(button)];
}

bool Input::GetMouseButtonDown(int button) const {
    return ValidButton(button) && _buttonDown[static_cast<size_t>(button)];
}

bool Input::GetMouseButtonUp(int button) const {
    return ValidButton(button) && _buttonUp[static_cast<size_t>(button)];
}

bool Input::GetKeyDown(Key key) const {
    return ValidKey(key) && _keyDown[static_cast<size_t>(key)];
}

}  // namespace rr
