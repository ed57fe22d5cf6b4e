/*
 * Turns gestures into a queue with one entry per frame, which BeforeFrame() plays into the
 * platform from the front. Tap, Drag, Press and Wait only append, so a gesture asked for while
 * another plays runs after it. Screen points are worked out when the drag is queued, so a view
 * that changes midway does not bend it.
 */
#include "tools/autoplay/Finger.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/headless/HeadlessPlatform.h"
#include "tools/autoplay/Session.h"

namespace rr::autoplay {
namespace {

constexpr int kFingerId = 0;
// A finger rests a moment where it lands and where it stops, as a person's does, so the game
// sees the press and the last move before the lift.
constexpr int kSettleFrames = 3;

}  // namespace

void Finger::Tap(Vec2 at) {
    _frames.push_back({{Event::Kind::Down, at}});
    _frames.push_back({{Event::Kind::Up, at}});
}

void Finger::Drag(const std::vector<Vec3>& path, float speed, int holdFrames,
                  const std::function<Vec2(Vec3)>& screenOf) {
    if (path.empty())
        return;
    _frames.push_back({{Event::Kind::Down, screenOf(path.front())}});
    Wait(kSettleFrames);
    // World units covered in one frame; the division below needs a speed above zero.
    const float step = speed * Session::kFrameSeconds;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Vec3 from = path[i - 1];
        const Vec3 to = path[i];
        // Rounding up keeps each move within one step: a piece 1.0 long with a step of 0.3 takes 4
        // moves of 0.25. A repeated point still gets one move.
        const int steps = std::max(1, static_cast<int>(std::ceil(glm::distance(from, to) / step)));
        for (int s = 1; s <= steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            _frames.push_back({{Event::Kind::Move, screenOf(glm::mix(from, to, t))}});
        }
    }
    // A hold shorter than the settling time is raised to it, so 0 still waits 3 frames.
    Wait(std::max(kSettleFrames, holdFrames));
    _frames.push_back({{Event::Kind::Up, screenOf(path.back())}});
}

void Finger::Press(Key key) {
    _frames.push_back({{Event::Kind::KeyDown, Vec2(0.0f), key}});
    _frames.push_back({{Event::Kind::KeyUp, Vec2(0.0f), key}});
}

void Finger::Wait(int frames) {
    // An empty entry sends no event but takes up its frame, so the finger stays busy through a
    // wait.
    for (int i = 0; i < frames; ++i)
        _frames.emplace_back();
}

void Finger::BeforeFrame() {
    if (_frames.empty())
        return;
    for (const Event& event : _frames.front()) {
        switch (event.kind) {
            case Event::Kind::Down:
                _platform.TouchDown(kFingerId, event.at);
                break;
            case Event::Kind::Move:
                _platform.TouchMove(kFingerId, event.at);
                break;
            case Event::Kind::Up:
                _platform.TouchUp(kFingerId, event.at);
                break;
            case Event::Kind::KeyDown:
                _platform.KeyDown(event.key);
                break;
            case Event::Kind::KeyUp:
                _platform.KeyUp(event.key);
                break;
        }
    }
    // Popped only after the loop, which reads the entry in place; removing the last one frees the
    // finger.
    _frames.pop_front();
}

}  // namespace rr::autoplay
