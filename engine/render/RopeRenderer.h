#pragma once
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/rope/RopeTube.h"
#include "engine/scene/Component.h"

namespace rr {

/// Draws the SimulatedRope on the same object as a tube extruded along its particles, with a
/// material of its own. The tube's mesh is built when the frame is drawn, once per frame, so
/// frames that nobody draws (headless play) build none.
class RopeRenderer : public Component {
public:
    /// Radius, sides and the texture's repeats around and along the rope.
    RopeTube tube;
    /// This renderer's own material instance.
    Material material;

    /// The texture's repeats around (x) and along the whole rope (y).
    Vec2 UVScale() const { return tube.uvScale; }
    void SetUVScale(Vec2 scale) { tube.uvScale = scale; }

    /// The tube along the rope's particles as they lie this frame, in world space.
    const RopeTubeMesh& Mesh() const;

private:
    mutable RopeTubeMesh _mesh;
    mutable long _builtFrame = -1;
};

}  // namespace rr
