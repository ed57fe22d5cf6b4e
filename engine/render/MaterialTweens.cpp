/*
 * Builds tweens from a getter and a setter on the renderer's material; the lambdas hold a bare
 * reference, so the life token must come from that same renderer.
 */
#include "engine/render/MaterialTweens.h"

#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"

namespace rr::Tweens {

Tween FadeMaterial(MeshRenderer& target, float alpha, float duration) {
    return To<float>(
        target.LifeToken(), [&target] { return target.material.Alpha(); },
        [&target](float a) { target.material.SetAlpha(a); }, alpha, duration);
}

// Writes alpha too, so it competes with a FadeMaterial running on the same renderer.
Tween ColorMaterial(MeshRenderer& target, rr::Color end, float duration) {
    return To<rr::Color>(
        target.LifeToken(), [&target] { return target.material.color; },
        [&target](rr::Color c) { target.material.color = c; }, end, duration);
}

}  // namespace rr::Tweens
