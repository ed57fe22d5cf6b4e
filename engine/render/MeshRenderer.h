#pragma once
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace rr {

/// Draws a mesh at its object's transform with a material of its own.
class MeshRenderer : public Component {
public:
    /// What is drawn.
    Mesh mesh;
    /// This renderer's own material instance: changing it leaves every other renderer alone.
    Material material;
    /// Radius in world units of the soft blob shadow it casts on the scene's shadow plane
    /// (scaled with the object); 0 casts none.
    float shadowRadius = 0.0f;
};

}  // namespace rr
