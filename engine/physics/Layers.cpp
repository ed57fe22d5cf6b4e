/*
 * Reads and writes two arrays held by the current engine's Physics: a name for each layer, and for
 * each layer a mask of the layers it meets. Indices are range checked before they subscript an
 * array or shift a bit, so callers may pass any int. Names become indices in NameToLayer, indices
 * become bits in MaskOf, and GetMask joins the two.
 */
#include "engine/physics/Layers.h"

#include <utility>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"

namespace rr {
namespace {

bool InRange(int layer) {
    return layer >= 0 && layer < Layers::kCount;
}

}  // namespace

void Layers::SetName(int layer, std::string name) {
    if (!InRange(layer)) {
        Log::Error("Layer " + std::to_string(layer) + " is out of range 0.." +
                   std::to_string(kCount - 1));
        return;
    }
    Engine::Current().physics()._layerNames[static_cast<size_t>(layer)] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
    const auto& names = Engine::Current().physics()._layerNames;
    for (int i = 0; i < kCount; ++i) {
        // Unnamed layers hold empty strings, so an empty name would match the first of them. When
        // two layers share a name, the lower index wins.
        if (!name.empty() && names[static_cast<size_t>(i)] == name)
            return i;
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return InRange(layer) ? Engine::Current().physics()._layerNames[static_cast<size_t>(layer)]
                          : "";
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (std::string_view name : names)
        mask |= MaskOf(NameToLayer(name));
    return mask;
}

void Layers::IgnoreCollision(int a, int b, bool ignore) {
    if (!InRange(a) || !InRange(b)) {
        Log::Error("Layers " + std::to_string(a) + " and " + std::to_string(b) +
                   " are not both in range 0.." + std::to_string(kCount - 1));
        return;
    }
    auto& collisions = Engine::Current().physics()._layerCollisions;
    // Both directions are written because a lookup reads the mask of one layer of the pair only.
    const auto set = [&](int layer, int other) {
        LayerMask& mask = collisions[static_cast<size_t>(layer)];
        mask = ignore ? mask & ~MaskOf(other) : mask | MaskOf(other);
    };
    set(a, b);
    set(b, a);
}

bool Layers::Collide(int a, int b) {
    return InRange(a) &&
           Contains(Engine::Current().physics()._layerCollisions[static_cast<size_t>(a)], b);
}

LayerMask Layers::MaskOf(int layer) {
    // The one is unsigned and 32 bits wide, so layer 31 gives 0x80000000; a shift by 32 or by a
    // negative count would be undefined.
    return InRange(layer) ? LayerMask{1} << layer : 0;
}

}  // namespace rr
