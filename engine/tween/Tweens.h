#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/detail/TweenCore.h"

namespace rr {

class Transform;

/// Making tweens on the current engine. Each factory returns a playing tween (from the next
/// update, with the default easing) whose handle sets the rest; it ends silently with its
/// target. `duration` is in seconds, or a speed in units per second after SetSpeedBased().
/// The tweens of UI elements are in engine/ui/UITweens.h, those of materials in
/// engine/render/MaterialTweens.h.
namespace Tweens {

/// Any value of type T (float, Vec2, Vec3, Vec4; taken from `end`), read and written through
/// two functions, on a target whose life token ends the tween when it is destroyed (none:
/// nothing to watch).
///
///     Tweens::To(renderer.LifeToken(), [&r] { return r.material.Alpha(); },
///                [&r](float a) { r.material.SetAlpha(a); }, 0.0f, 0.6f);
template <typename T>
Tween To(const std::shared_ptr<const bool>& life, detail::NonDeduced<std::function<T()>> get,
         detail::NonDeduced<std::function<void(T)>> set, T end, float duration) {
    return Engine::Current().tweens().Create(
        std::make_unique<detail::PropertyTrack<T>>(life, std::move(get), std::move(set), end),
        duration);
}

/// World position.
Tween Move(Transform& target, Vec3 end, float duration);
/// Local scale.
Tween ScaleTo(Transform& target, Vec3 end, float duration);

/// An empty sequence to append tweens and intervals to.
Sequence NewSequence();

/// Kills every playing tween with this identifier, without completing it; returns how many.
int Kill(const std::string& id);
int Kill(int id);

}  // namespace Tweens

}  // namespace rr
