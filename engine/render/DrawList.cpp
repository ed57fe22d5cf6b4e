/*
 * Empties a frame's draw lists for refilling and counts the draw calls they will cost.
 */
#include "engine/render/DrawList.h"

namespace rr {

// Leaves viewport as it was, for the builder to set.
void DrawList::Clear() {
    hasCamera = false;
    view = projection = Mat4(1.0f);
    eye = Vec3(0.0f);
    lighting = Lighting{};
    opaque.clear();
    tubes.clear();
    shadows.clear();
    transparent.clear();
    labels.clear();
    overlay.clear();
}

int DrawList::DrawCalls() const {
    int calls = 1 + static_cast<int>(opaque.size() + tubes.size());
    for (size_t i = 0; i < transparent.size(); ++i) {
        if (i == 0 || transparent[i].mesh != transparent[i - 1].mesh)
            ++calls;
    }
    // The quad lists draw one run of one shape at a time.
    for (const auto* quads : {&shadows, &labels, &overlay}) {
        // A quad is four vertices in a row, so its shape is read from every fourth one; shapes 1,
        // 1, 0, 1 make three calls.
        for (size_t q = 0; q < quads->size(); q += 4) {
            if (q == 0 || (*quads)[q].shape.x != (*quads)[q - 4].shape.x)
                ++calls;
        }
    }
    return calls;
}

}  // namespace rr
