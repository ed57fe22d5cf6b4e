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
    Engine::Current().physics().layerNames_[static_cast<size_t>(layer)] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
    const auto& names = Engine::Current().physics().layerNames_;
    for (int i = 0; i < kCount; ++i) {
        if (!name.empty() && names[static_cast<size_t>(i)] == name)
            return i;
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return InRange(layer) ? Engine::Current().physics().layerNames_[static_cast<size_t>(layer)]
                          : "";
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (std::string_view name : names)
        mask |= MaskOf(NameToLayer(name));
    return mask;
}

LayerMask Layers::MaskOf(int layer) {
    return InRange(layer) ? LayerMask{1} << layer : 0;
}

}  // namespace rr
