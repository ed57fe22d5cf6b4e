/*
 * Builds tweens of a Transform's properties, and passes new sequences and kills on to the current
 * engine's runner.
 */
#include "engine/tween/Tweens.h"

#include "engine/app/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenRunner.h"

namespace rr::Tweens {

Tween Move(Transform& target, Vec3 end, float duration) {
    // The lambdas hold target by reference; the runner checks the life token before each Seek and
    // ends the tween once it has expired.
    return To(
        target.LifeToken(), [&target] { return target.Position(); },
        [&target](Vec3 p) { target.SetPosition(p); }, end, duration);
}

Tween ScaleTo(Transform& target, Vec3 end, float duration) {
    return To(
        target.LifeToken(), [&target] { return target.LocalScale(); },
        [&target](Vec3 s) { target.SetLocalScale(s); }, end, duration);
}

Sequence NewSequence() {
    return Engine::Current().tweens().CreateSequence();
}

int Kill(const std::string& id) {
    return Engine::Current().tweens().Kill(id);
}

int Kill(int id) {
    return Engine::Current().tweens().Kill(id);
}

}  // namespace rr::Tweens
