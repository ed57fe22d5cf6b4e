/*
 * Rebuilds the pointer list from Input once a frame: touches first, then the mouse as one more
 * pointer if its primary button is down or was just released. The last frame's list is kept, so
 * that Read can carry beganOverUI on from the press and Update can tell a moving mouse from a
 * still one. Input::BeginFrame has to run before Update.
 */
#include "engine/input/Pointers.h"

#include <algorithm>
#include <utility>

namespace rr {
namespace {

const Pointer* FindIn(const std::vector<Pointer>& pointers, const Pointer& pointer) {
    auto it = std::find_if(pointers.begin(), pointers.end(),
                           [&pointer](const Pointer& p) { return p.SameAs(pointer); });
    return it == pointers.end() ? nullptr : &*it;
}

}  // namespace

void Pointers::Update(const Input& input, Vec2 screenSize) {
    // Comes before any Read, which looks up the last frame in _previous while _pointers refills.
    _previous = std::exchange(_pointers, {});
    _touchCount = input.TouchCount();
    _mousePosition = input.MousePosition();
    for (int i = 0; i < input.TouchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        _pointers.push_back(
            Read(PointerSource::Touch, t.fingerId, t.phase, t.position, screenSize));
    }

    TouchPhase mouse = TouchPhase::Began;
    // Input sets both down and held in the frame of a press, so testing held first would hide
    // Began.
    if (input.GetMouseButtonDown(0)) {
        mouse = TouchPhase::Began;
    } else if (input.GetMouseButtonUp(0)) {
        mouse = TouchPhase::Ended;
    } else if (input.GetMouseButton(0)) {
        // The finger defaults to 0, as Update gives the mouse, so SameAs matches. Held at (10, 5)
        // and now at (12, 5), it is Moved.
        const Pointer* before = FindIn(_previous, {PointerSource::Mouse});
        const bool moved = before && before->position != _mousePosition;
        mouse = moved ? TouchPhase::Moved : TouchPhase::Stationary;
    } else {
        return;
    }
    _pointers.push_back(Read(PointerSource::Mouse, 0, mouse, _mousePosition, screenSize));
}

Pointer Pointers::Read(PointerSource source, int finger, TouchPhase phase, Vec2 position,
                       Vec2 screenSize) const {
    Pointer pointer{source, finger, phase, position};
    // A desktop reports the mouse beyond its window while the button is held: the UI at the
    // screen's edge is what lies under it.
    const Vec2 onScreen = glm::clamp(position, Vec2(0.0f), screenSize);
    pointer.overUI = isOverUI && isOverUI(onScreen);
    if (phase == TouchPhase::Began) {
        pointer.beganOverUI = pointer.overUI;
    } else if (const Pointer* before = FindIn(_previous, pointer)) {
        // A pointer missing from the last frame keeps beganOverUI false.
        pointer.beganOverUI = before->beganOverUI;
    }
    return pointer;
}

const Pointer* Pointers::Mouse() const {
    return FindIn(_pointers, {PointerSource::Mouse});
}

const Pointer* Pointers::Press() const {
    auto it = std::find_if(_pointers.begin(), _pointers.end(),
                           [](const Pointer& p) { return p.phase == TouchPhase::Began; });
    return it == _pointers.end() ? nullptr : &*it;
}

const Pointer* Pointers::Find(const Pointer& pointer) const {
    return FindIn(_pointers, pointer);
}

}  // namespace rr
