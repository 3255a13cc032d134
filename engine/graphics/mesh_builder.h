#pragma once
// MeshBuilder: composes meshes from posed primitives (box, cylinder, sphere, wedge, plane, quads)
// with vertex colours, so a whole low-poly model becomes one mesh and one draw.
#include "engine/graphics/mesh.h"
#include "engine/math/math_types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Where a primitive goes inside the mesh being built.
struct Pose {
    Vector3 position{0.f};
    Quaternion rotation{1.f, 0.f, 0.f, 0.f};
    Vector3 scale{1.f};
    Matrix4 ToMatrix() const;
};

class MeshBuilder {
public:
    // A box of `size` centred on the pose.
    MeshBuilder& Box(const Vector3& center, const Vector3& size, const Color& color = Colors::white,
                     const Quaternion& rotation = IdentityRotation());
    // A cylinder along the pose's y axis: `radius`, `height`, centred on the pose. Smooth sides
    // shade round (wheels), flat ones facet (posts, low-poly trunks).
    MeshBuilder& Cylinder(const Pose& pose, float radius, float height, const Color& color = Colors::white,
                          int segments = 12, bool smooth = true);
    MeshBuilder& Sphere(const Pose& pose, float radius, const Color& color = Colors::white, int rings = 6,
                        int segments = 10);
    // A ramp inside the unit cube of the pose: flat bottom, rising from the front (-z) edge to the full
    // height at the back (+z).
    MeshBuilder& Wedge(const Pose& pose, const Color& color = Colors::white);
    // A flat rectangle in the pose's xz plane facing +y, size 1×1 before scaling; uv repeats `uvScale` times.
    MeshBuilder& Plane(const Pose& pose, const Color& color = Colors::white, Vector2 uvScale = {1.f, 1.f});
    // A four-cornered face a, b, c, d (in order around its edge) whose front faces `normal`.
    MeshBuilder& Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& normal,
                      const Color& color = Colors::white, Vector2 uvMin = {0.f, 0.f}, Vector2 uvMax = {1.f, 1.f});
    // Copies `mesh` in at the pose, its vertex colours multiplied by `tint`.
    MeshBuilder& Append(const Mesh& mesh, const Matrix4& pose, const Color& tint = Colors::white);

    std::size_t vertexCount() const { return vertices_.size(); }
    // Hands the geometry over to a new immutable mesh; the builder is empty afterwards.
    MeshPtr Build(std::string name);

private:
    std::uint32_t AddVertex(const Vector3& p, const Vector3& n, Vector2 uv, Color32 c);
    // Adds triangle a, b, c, swapping two corners if needed so that its front faces `normal`.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vector3& normal);

    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

} // namespace engine
