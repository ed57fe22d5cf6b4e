#pragma once

namespace rr {

class World;

/// A drawing backend. The engine calls it once per frame, after the tweens and before the
/// routines waiting for the end of the frame.
class Renderer {
public:
    virtual ~Renderer() = default;
    /// Draws one frame of the world: the 3D scene, world text, then the canvas.
    virtual void Render(World& world) = 0;
};

}  // namespace rr
