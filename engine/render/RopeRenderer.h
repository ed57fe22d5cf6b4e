#pragma once
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/rope/RopeTube.h"
#include "engine/scene/Component.h"

namespace rr {

/// Draws the SimulatedRope on the same object as a tube extruded along its particles, with a
/// material of its own. The tube's mesh is built when the frame is drawn, and only when the rope
/// has moved since, so frames that nobody draws (headless play) build none, and a rope at rest
/// is not built again.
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
    // What the mesh was built from: the rope's particles as they lay, and the tube's settings.
    mutable std::uint64_t _builtMark = 0;
    mutable RopeTube _builtTube{};
};

}  // namespace rr
