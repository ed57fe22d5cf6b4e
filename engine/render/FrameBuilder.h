#pragma once
#include "engine/math/Math.h"
#include "engine/render/DrawList.h"

namespace rr {

class Font;
class GameObject;
class MeshLibrary;
class World;

/// Gathers what the world shows into a DrawList: the main camera's view of every mesh renderer,
/// rope, blob shadow, world text and particle, then every canvas over it. Opaque copies of one
/// mesh share a batch; see-through ones are sorted farthest first.
class FrameBuilder {
public:
    /// `font` lays out the text; without one no text is drawn.
    FrameBuilder(const MeshLibrary& meshes, const Font* font) : _meshes(meshes), _font(font) {}

    /// Refills `list` with the world's frame on a screen of `viewport` pixels.
    void Build(World& world, Vec2 viewport, DrawList& list);

private:
    void AddCamera(World& world);
    void AddComponents(World& world);
    /// How a pressed button, and all it holds, is drawn: smaller about its centre, a little lower
    /// and darker, as far as it is pressed in.
    struct PressLook {
        Vec2 centre{0.0f};
        float scale = 1.0f;
        float drop = 0.0f;
        float shade = 1.0f;
        Vec3 Apply(Vec3 point) const;
        Color Apply(Color color) const;
    };
    void AddCanvas(GameObject& object, const PressLook& press);

    const MeshLibrary& _meshes;
    const Font* _font;
    DrawList* _list = nullptr;
    Vec3 _cameraRight{1.0f, 0.0f, 0.0f};
    Vec3 _cameraUp{0.0f, 1.0f, 0.0f};
};

}  // namespace rr
