/*
 * Stores every mesh in one deque and hands out pointers into it, through an array for built-in
 * shapes and a map for named models. Appending to a deque never moves its existing elements, so
 * earlier pointers survive later registrations.
 */
#include "engine/render/MeshLibrary.h"

#include <utility>

#include "engine/render/Shapes.h"

namespace rr {

MeshLibrary::MeshLibrary() {
    const auto add = [this](MeshShape shape, MeshData mesh) {
        _storage.push_back(std::move(mesh));
        _builtIns[static_cast<int>(shape)] = &_storage.back();
    };
    add(MeshShape::Cube, Shapes::Box());
    add(MeshShape::Sphere, Shapes::Sphere());
    add(MeshShape::Capsule, Shapes::Capsule());
    add(MeshShape::Cylinder, Shapes::Cylinder());
    add(MeshShape::Quad, Shapes::Quad());
}

void MeshLibrary::Register(const std::string& name, MeshData mesh) {
    // The old mesh is kept: a backend may still hold its GPU copy under its address.
    _storage.push_back(std::move(mesh));
    _models[name] = &_storage.back();
}

const MeshData* MeshLibrary::Find(const Mesh& mesh) const {
    // Model's value equals the array's size, so it must never be used as an index.
    if (mesh.shape != MeshShape::Model)
        return _builtIns[static_cast<int>(mesh.shape)];
    const auto found = _models.find(mesh.model);
    return found == _models.end() ? nullptr : found->second;
}

}  // namespace rr
