#include "game/scenes/Models.h"

#include "engine/render/MeshLibrary.h"
#include "engine/render/Shapes.h"

namespace rr::game {

void RegisterModels(MeshLibrary& meshes) {
    // A rounded tile, thinner than it is wide, so its face reads as a face with its value on it.
    meshes.Register("item", Shapes::RoundedBox({1.0f, 1.0f, 0.5f}, 0.2f, 4));
    // The pegboard: a unit slab with generous corners, scaled to the board's size by the scene.
    meshes.Register("board", Shapes::RoundedBox({1.0f, 1.0f, 0.1f}, 0.05f, 4));
    // The anchor's target pad, a flat ring facing the camera.
    meshes.Register("target", Shapes::Ring(0.34f, 0.5f));
}

}  // namespace rr::game
