#include "engine/render/MeshLibrary.h"

#include <utility>

#include "engine/render/Shapes.h"

namespace rr {

MeshLibrary::MeshLibrary() {
    const auto add = [this](MeshShape shape, MeshData mesh) {
        storage_.push_back(std::move(mesh));
        builtIns_[static_cast<int>(shape)] = &storage_.back();
    };
    add(MeshShape::Cube, Shapes::Box());
    add(MeshShape::Sphere, Shapes::Sphere());
    add(MeshShape::Capsule, Shapes::Capsule());
    add(MeshShape::Cylinder, Shapes::Cylinder());
    add(MeshShape::Quad, Shapes::Quad());
}

void MeshLibrary::Register(const std::string& name, MeshData mesh) {
    // The old mesh is kept: a backend may still hold its GPU copy under its address.
    storage_.push_back(std::move(mesh));
    models_[name] = &storage_.back();
}

const MeshData* MeshLibrary::Find(const Mesh& mesh) const {
    if (mesh.shape != MeshShape::Model)
        return builtIns_[static_cast<int>(mesh.shape)];
    const auto found = models_.find(mesh.model);
    return found == models_.end() ? nullptr : found->second;
}

}  // namespace rr
