#pragma once
#include <string>
#include <utility>

namespace rr {

/// The built-in shapes a renderer can draw without content, or Model for a named model.
enum class MeshShape { Cube, Sphere, Capsule, Cylinder, Quad, Model };

/// What a renderer draws: a built-in shape, or a model of the game's content by name.
struct Mesh {
    MeshShape shape = MeshShape::Cube;
    /// The model's name when shape is Model (a dress or an item model); empty otherwise.
    std::string model;

    Mesh() = default;
    /// A built-in shape.
    Mesh(MeshShape builtIn) : shape(builtIn) {}
    /// A named model of the game's content.
    static Mesh Model(std::string name) {
        Mesh mesh(MeshShape::Model);
        mesh.model = std::move(name);
        return mesh;
    }

    bool operator==(const Mesh&) const = default;
};

}  // namespace rr
