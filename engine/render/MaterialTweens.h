#pragma once
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace rr {

class MeshRenderer;

// Tweens of a renderer's own material, beside the general ones of engine/tween/Tweens.h.
// Each ends silently with its renderer.
namespace Tweens {

/// The alpha of the renderer's material to `alpha` over `duration` seconds.
Tween FadeMaterial(MeshRenderer& target, float alpha, float duration);
/// The colour of the renderer's material, alpha included, to `end` over `duration` seconds.
Tween ColorMaterial(MeshRenderer& target, rr::Color end, float duration);

}  // namespace Tweens

}  // namespace rr
