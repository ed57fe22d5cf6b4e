#pragma once
#include <deque>
#include <map>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/MeshData.h"

namespace rr {

/// The meshes renderers draw: the built-in shapes, and the models the game registers by name.
/// A mesh handed out stays valid as long as the library, so backends may key their GPU copies by
/// its address.
class MeshLibrary {
public:
    MeshLibrary();

    /// Makes a model drawable by name; registering a name again replaces what it draws.
    void Register(const std::string& name, MeshData mesh);
    bool Has(const std::string& name) const { return _models.count(name) > 0; }
    /// The mesh to draw: a built-in shape, or the named model (nullptr when it is unknown).
    const MeshData* Find(const Mesh& mesh) const;

private:
    std::deque<MeshData> _storage;
    const MeshData* _builtIns[static_cast<int>(MeshShape::Model)] = {};
    std::map<std::string, const MeshData*> _models;
};

}  // namespace rr
