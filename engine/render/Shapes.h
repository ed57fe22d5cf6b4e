#pragma once
#include <span>

#include "engine/render/MeshData.h"

namespace rr {

/// Procedural meshes, centred on the origin, in the sizes of the built-in shapes: a unit cube,
/// a ball of diameter 1, a capsule and a cylinder of diameter 1 and height 2 along y, and a
/// unit quad in the xy plane facing the camera (-z).
namespace Shapes {

MeshData Box(Vec3 size = Vec3(1.0f));
/// A box whose edges and corners are rounded to `radius`, with `segments` steps per rounding.
MeshData RoundedBox(Vec3 size, float radius, int segments = 4);
MeshData Sphere(float radius = 0.5f, int rings = 16, int sides = 24);
MeshData Capsule(float radius = 0.5f, float height = 2.0f, int sides = 20);
MeshData Cylinder(float radius = 0.5f, float height = 2.0f, int sides = 24);
MeshData Quad(Vec2 size = Vec2(1.0f));
/// A flat rectangle with rounded corners in the xy plane, facing -z.
MeshData RoundedRect(Vec2 size, float radius, int segments = 6);
/// A ring lying in the xy plane facing -z, between two radii.
MeshData Ring(float innerRadius, float outerRadius, int sides = 40);
/// A surface of revolution about y through `profile`: each point is (radius, height), from
/// bottom to top. A first or last radius of 0 closes the surface there.
MeshData Lathe(std::span<const Vec2> profile, int sides = 24);

}  // namespace Shapes

}  // namespace rr
