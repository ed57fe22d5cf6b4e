#include "game/scenes/Models.h"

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
    // The round head on a pin's end, so a pin reads as a peg standing out of the board.
    meshes.Register("peg_head", Shapes::Sphere(0.5f, 12, 20));
}

}  // namespace rr::game
