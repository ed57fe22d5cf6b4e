#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Environment.h"
#include "engine/render/MeshData.h"

namespace rr {

struct RopeTubeMesh;

/// One copy of a mesh: where it is and how it is tinted.
struct MeshInstance {
    Mat4 model{1.0f};
    /// sRGB colour, alpha included.
    Color color{1.0f};
    /// 0 is matte, 1 a bright glossy highlight.
    float gloss = 0.3f;
};

/// Every opaque copy of one mesh: a single instanced draw.
struct MeshBatch {
    const MeshData* mesh = nullptr;
    std::vector<MeshInstance> instances;
};

/// A see-through copy, drawn after everything opaque, farthest first.
struct TransparentDraw {
    const MeshData* mesh = nullptr;
    MeshInstance instance;
    float depth = 0.0f;
};

/// A rope's tube, already in world space.
struct TubeDraw {
    const RopeTubeMesh* mesh = nullptr;
    Color color{1.0f};
};

/// How the quad shader shades a quad: a glyph of the font's atlas, or a shape worked out per
/// pixel so that its edges stay smooth at any size.
enum class QuadShape {
    Glyph = 0,
    Rect = 1,
    RoundedRect = 2,
    Button = 3,
    Circle = 4,
    SoftCircle = 5,
    Ring = 6,
    Star = 7,
    StarOutline = 8,
    Hand = 9,
    Coin = 10,
    // Round candy buttons with a white icon, and the bare white icon of a vibrating phone (the
    // haptics button with it shows haptics on, without it off).
    Gear = 11,
    SoundOn = 12,
    SoundOff = 13,
    Haptics = 14,
    HapticsButton = 15,
    Last = HapticsButton,
};

/// A corner of a quad. For a glyph, uv is in the atlas and `shape` holds (kind, outline width
/// in atlas distance, 0, 0); for a shape, uv is the point in the shape's own units from its
/// centre and `shape` holds (kind, half width, half height, corner radius).
struct QuadVertex {
    Vec3 position{0.0f};
    Vec2 uv{0.0f};
    Color color{1.0f};
    Color outline{0.0f};
    Vec4 shape{0.0f};
};

/// Everything one frame draws, gathered from the world by the FrameBuilder, in drawing order.
/// The GPU backend turns each list into as few draws as it can; the null one keeps it for tests.
struct DrawList {
    Vec2 viewport{0.0f};
    bool hasCamera = false;
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 eye{0.0f};
    Lighting lighting;

    std::vector<MeshBatch> opaque;
    std::vector<TubeDraw> tubes;
    /// Soft blobs on the shadow plane, after the opaque meshes.
    std::vector<QuadVertex> shadows;
    std::vector<TransparentDraw> transparent;
    /// World text and particles, facing the camera, after the transparent meshes.
    std::vector<QuadVertex> labels;
    /// The canvases over the scene, in screen pixels, in painting order.
    std::vector<QuadVertex> overlay;

    void Clear();
    /// Draw calls the GPU backend makes for this list: the background, one per opaque batch,
    /// per tube, per run of one mesh among the transparent draws, and per run of one shape in
    /// each list of quads.
    int DrawCalls() const;
};

}  // namespace rr
