#include "game/scenes/Models.h"

#include <cmath>
#include <vector>

#include "engine/render/MeshLibrary.h"
#include "engine/render/Shapes.h"
#include "game/board/ItemLook.h"

namespace rr::game {
namespace {

// A faint pattern of dots over the pegboard's face, half a unit apart, as one mesh.
MeshData BoardDots() {
    const MeshData dot = Shapes::Ring(0.0f, 0.035f, 12);
    MeshData dots;
    for (int x = -4; x <= 4; ++x) {
        for (int y = -5; y <= 5; ++y)
            dots.Append(dot, {0.5f * static_cast<float>(x), 0.5f * static_cast<float>(y), 0.0f});
    }
    return dots;
}

// A ring lying flat and facing up; the effect that plays it turns it to face the camera.
MeshData Ripple() {
    MeshData ring = Shapes::Ring(0.2f, 0.3f);
    for (Vertex& v : ring.vertices) {
        v.position = {v.position.x, -v.position.z, v.position.y};
        v.normal = {v.normal.x, -v.normal.z, v.normal.y};
    }
    return ring;
}

// A skirt from its hem up to the waist as a curve of (radius, height), closed at both ends: the
// radius at a height eases from the hem's to the waist's, fuller the larger `fullness` is.
MeshData Skirt(float hem, float waist, float bottom, float top, float fullness) {
    std::vector<Vec2> profile{{0.0f, bottom}};
    constexpr int kSteps = 10;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        const float bell = 1.0f - std::pow(t, 1.0f + fullness);
        profile.emplace_back(waist + (hem - waist) * bell, bottom + (top - bottom) * t);
    }
    profile.emplace_back(0.0f, top);
    return Shapes::Lathe(profile, 28);
}

// A fitted bodice from the waist (height 0) up to the shoulders.
MeshData Bodice() {
    const Vec2 profile[] = {{0.0f, 0.0f},    {0.075f, 0.0f},  {0.088f, 0.06f}, {0.097f, 0.11f},
                            {0.088f, 0.16f}, {0.07f, 0.195f}, {0.04f, 0.21f},  {0.0f, 0.212f}};
    return Shapes::Lathe(profile, 24);
}

// A frill of a tiered skirt, in a unit cylinder's size: flared from its top to its hem.
MeshData Frill() {
    const Vec2 profile[] = {{0.0f, -1.0f}, {0.5f, -1.0f}, {0.47f, -0.4f},
                            {0.4f, 0.4f},  {0.34f, 1.0f}, {0.0f, 1.0f}};
    return Shapes::Lathe(profile, 28);
}

}  // namespace

void RegisterModels(MeshLibrary& meshes) {
    // Rounded tiles, thinner than they are wide, so a face reads as a face with its value on it;
    // a step larger per rank.
    for (int rank = 1; rank <= kLargestItemRank; ++rank) {
        const float size = ItemSize(rank);
        meshes.Register(ItemModel(rank),
                        Shapes::RoundedBox(Vec3(1.0f, 1.0f, 0.5f) * size, 0.2f * size, 4));
    }
    // The pegboard: a unit slab with generous corners, scaled to the board's size by the scene.
    meshes.Register("board", Shapes::RoundedBox({1.0f, 1.0f, 0.1f}, 0.045f, 4));
    meshes.Register("board_dots", BoardDots());
    meshes.Register("slot", Shapes::RoundedRect({0.86f, 0.86f}, 0.2f));
    // The anchor's target pad, a flat ring facing the camera.
    meshes.Register("target", Shapes::Ring(0.3f, 0.46f));
    meshes.Register("ripple", Ripple());
    // The dresses' parts, each a surface of revolution; the skirts grow fuller with the price.
    meshes.Register("dress_bodice", Bodice());
    meshes.Register("dress_aline", Skirt(0.19f, 0.08f, -0.22f, 0.04f, 0.2f));
    meshes.Register("dress_frill", Frill());
    meshes.Register("dress_bell", Skirt(0.25f, 0.085f, -0.24f, 0.04f, 1.4f));
    meshes.Register("dress_gown", Skirt(0.29f, 0.09f, -0.26f, 0.04f, 2.2f));
    // The round head on a pin's end, so a pin reads as a peg standing out of the board.
    meshes.Register("peg_head", Shapes::Sphere(0.5f, 12, 20));
}

}  // namespace rr::game
