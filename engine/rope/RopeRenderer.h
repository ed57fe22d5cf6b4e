#pragma once
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/rope/RopeTube.h"
#include "engine/scene/Component.h"

namespace rr {

/// Draws the SimulatedRope on the same object as a tube extruded along its particles, with a
/// material of its own. The tube's mesh is rebuilt every frame, after the physics steps.
class RopeRenderer : public Component {
public:
    /// Radius, sides and the texture's repeats around and along the rope.
    RopeTube tube;
    /// This renderer's own material instance.
    Material material;

    /// The texture's repeats around (x) and along the whole rope (y).
    Vec2 UVScale() const { return tube.uvScale; }
    void SetUVScale(Vec2 scale) { tube.uvScale = scale; }

    /// The tube as last built, in world space.
    const RopeTubeMesh& Mesh() const { return mesh_; }

    /// Rebuilds the tube along the rope's particles.
    void OnFrame() override;

private:
    RopeTubeMesh mesh_;
};

}  // namespace rr
