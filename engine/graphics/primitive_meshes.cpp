/*
 * Builds each unit mesh through MeshBuilder on first request and hands out the same pointer from
 * then on. Coarse pairs the two round shapes with versions of fewer segments, recognising them by
 * mesh id rather than by shape or name.
 */
#include "engine/graphics/primitive_meshes.h"

#include "engine/graphics/mesh_builder.h"

namespace engine::Meshes {

// Function-local statics: built on first use (thread-safe), shared by every engine of the process.
MeshPtr Box() {
    static const MeshPtr mesh = MeshBuilder().Box(Vec3::zero, Vec3::one).Build("Box");
    return mesh;
}
MeshPtr Cylinder() {
    static const MeshPtr mesh = MeshBuilder().Cylinder({}, 0.5f, 1.f, Colors::white, 16).Build("Cylinder");
    return mesh;
}
MeshPtr Sphere() {
    static const MeshPtr mesh = MeshBuilder().Sphere({}, 0.5f, Colors::white, 8, 12).Build("Sphere");
    return mesh;
}
MeshPtr Wedge() {
    static const MeshPtr mesh = MeshBuilder().Wedge({}).Build("Wedge");
    return mesh;
}
MeshPtr Plane() {
    static const MeshPtr mesh = MeshBuilder().Plane({}).Build("Plane");
    return mesh;
}
MeshPtr Get(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Box:
        return Box();
    case PrimitiveType::Cylinder:
        return Cylinder();
    case PrimitiveType::Sphere:
        return Sphere();
    case PrimitiveType::Wedge:
        return Wedge();
    case PrimitiveType::Plane:
        return Plane();
    }
    // Reached only by a value outside the enumerators, which gets a box rather than a null mesh.
    return Box();
}

const MeshPtr& Coarse(const Mesh& mesh) {
    // Static because the function returns a reference, which must outlive the call even when there
    // is no match.
    static const MeshPtr none;
    // Same radius and height as the full cylinder, with 7 segments instead of 16, so a swap keeps
    // the size.
    static const MeshPtr cylinder = MeshBuilder().Cylinder({}, 0.5f, 1.f, Colors::white, 7).Build("CylinderFar");
    static const MeshPtr sphere = MeshBuilder().Sphere({}, 0.5f, Colors::white, 4, 6).Build("SphereFar");
    if (mesh.id() == Cylinder()->id()) return cylinder;
    if (mesh.id() == Sphere()->id()) return sphere;
    return none;
}

} // namespace engine::Meshes
