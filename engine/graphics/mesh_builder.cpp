/*
 * Appends simple solids to one growing vertex and index list, then turns the lot into an immutable
 * mesh. Each solid is laid out in its own local space and mapped by an Xform made from its pose.
 * Its corners go through AddVertex and its faces through AddTriangle, which settles the winding
 * from the wanted normal. Append instead copies a finished mesh's triangles in their own order.
 * Shape methods return the builder so calls chain, and Build empties it for the next mesh.
 */
#include "engine/graphics/mesh_builder.h"

#include "engine/math/mathf.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cmath>

namespace engine {

namespace {
struct Xform {
    Matrix4 m;
    glm::mat3 normalMatrix;
    // The inverse transpose keeps normals at right angles to their surface under uneven scale:
    // with scale (2, 1, 1), the normal direction (1, 1, 0) becomes (0.5, 1, 0) before normalising.
    // The pose therefore needs a non-zero scale on each axis.
    explicit Xform(const Matrix4& pose) : m(pose), normalMatrix(glm::transpose(glm::inverse(glm::mat3(pose)))) {}
    Vector3 Point(const Vector3& p) const { return Vector3(m * Vector4(p, 1.f)); }
    Vector3 Normal(const Vector3& n) const {
        const Vector3 t = normalMatrix * n;
        const float len = glm::length(t);
        // A vector of almost no length has no direction to keep, so it falls back to up.
        return len > 1e-8f ? t / len : Vec3::up;
    }
};
} // namespace

// A point is scaled first, then rotated, then moved, so the scale acts along the shape's own axes.
Matrix4 Pose::ToMatrix() const {
    Matrix4 m = glm::translate(Matrix4(1.f), position);
    m *= glm::mat4_cast(rotation);
    return glm::scale(m, scale);
}

std::uint32_t MeshBuilder::AddVertex(const Vector3& p, const Vector3& n, Vector2 uv, Color32 c) {
    vertices_.push_back({p, n, uv, c});
    return static_cast<std::uint32_t>(vertices_.size() - 1);
}

// Callers may give the corners in either order; the normal decides. For (0,0,0), (1,0,0), (0,0,1)
// with an upward normal, the cross product points down, so b and c are swapped. As positions and
// normal are already transformed, mirrored poses come out right too.
void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vector3& normal) {
    const Vector3& pa = vertices_[a].position;
    const Vector3 face = glm::cross(vertices_[b].position - pa, vertices_[c].position - pa);
    // Front faces are clockwise seen from the front, which makes cross(b - a, c - a) point along the normal.
    if (glm::dot(face, normal) < 0.f) std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
}

// The corners must run round the edge, since the two triangles share the diagonal a to c. Four new
// vertices per call let neighbouring faces keep their own normals, and so hard edges. The normal
// must not be zero because it is normalised here.
MeshBuilder& MeshBuilder::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                               const Vector3& normal, const Color& color, Vector2 uvMin, Vector2 uvMax) {
    const Color32 c32 = Color32::FromColor(color);
    const Vector3 n = glm::normalize(normal);
    const std::uint32_t i0 = AddVertex(a, n, {uvMin.x, uvMin.y}, c32);
    const std::uint32_t i1 = AddVertex(b, n, {uvMax.x, uvMin.y}, c32);
    const std::uint32_t i2 = AddVertex(c, n, {uvMax.x, uvMax.y}, c32);
    const std::uint32_t i3 = AddVertex(d, n, {uvMin.x, uvMax.y}, c32);
    AddTriangle(i0, i1, i2, n);
    AddTriangle(i0, i2, i3, n);
    return *this;
}

MeshBuilder& MeshBuilder::Box(const Vector3& center, const Vector3& size, const Color& color,
                              const Quaternion& rotation) {
    // The size serves as the scale of a unit cube: at width 2, the local corner 0.5 lands 1 from
    // the centre.
    const Xform x(Pose{center, rotation, size}.ToMatrix());
    // Each face: its normal and two in-plane axes; corners at ±0.5 along the axes.
    struct Face {
        Vector3 n, u, v;
    };
    static constexpr std::array<Face, 6> faces{{
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    }};
    for (const Face& f : faces) {
        const Vector3 c = f.n * 0.5f;
        Quad(x.Point(c - f.u * 0.5f - f.v * 0.5f), x.Point(c + f.u * 0.5f - f.v * 0.5f),
             x.Point(c + f.u * 0.5f + f.v * 0.5f), x.Point(c - f.u * 0.5f + f.v * 0.5f), x.Normal(f.n), color);
    }
    return *this;
}

MeshBuilder& MeshBuilder::Cylinder(const Pose& pose, float radius, float height, const Color& color, int segments,
                                   bool smooth) {
    // At least three: with two, opposite ring points would cancel in r0 + r1 below and leave
    // nothing to normalise.
    segments = std::max(segments, 3);
    const Xform x(pose.ToMatrix());
    const Color32 c32 = Color32::FromColor(color);
    // The cylinder is centred on its pose, reaching half the height each way along local y.
    const float h = height * 0.5f;
    auto ring = [&](int i) {
        const float a = Mathf::PI * 2.f * static_cast<float>(i) / segments;
        return Vector3(std::cos(a), 0.f, std::sin(a));
    };
    for (int i = 0; i < segments; ++i) {
        const Vector3 r0 = ring(i), r1 = ring(i + 1);
        const float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
        // Direction of the middle of this side. With four segments, the first lies between (1,0,0)
        // and (0,0,1), giving about (0.71, 0, 0.71).
        const Vector3 flat = glm::normalize(r0 + r1);
        const Vector3 n0 = x.Normal(smooth ? r0 : flat), n1 = x.Normal(smooth ? r1 : flat);
        // Each side has its own four vertices, so flat shading can give them one normal and the
        // last side can end at u = 1 instead of wrapping back to 0.
        const std::uint32_t a = AddVertex(x.Point(r0 * radius + Vector3(0, -h, 0)), n0, {u0, 0.f}, c32);
        const std::uint32_t b = AddVertex(x.Point(r1 * radius + Vector3(0, -h, 0)), n1, {u1, 0.f}, c32);
        const std::uint32_t c = AddVertex(x.Point(r1 * radius + Vector3(0, h, 0)), n1, {u1, 1.f}, c32);
        const std::uint32_t d = AddVertex(x.Point(r0 * radius + Vector3(0, h, 0)), n0, {u0, 1.f}, c32);
        // Winding follows the side's middle direction, whichever shading is chosen.
        const Vector3 side = x.Normal(flat);
        AddTriangle(a, b, c, side);
        AddTriangle(a, c, d, side);
    }
    // The caps repeat the rim vertices with the axis normal, which keeps the rim sharp. Their uvs
    // trace a circle inside the unit square: ring point (1,0,0) maps to (1, 0.5).
    for (float sign : {1.f, -1.f}) {
        const Vector3 n = x.Normal({0.f, sign, 0.f});
        const std::uint32_t centre = AddVertex(x.Point({0.f, sign * h, 0.f}), n, {0.5f, 0.5f}, c32);
        for (int i = 0; i < segments; ++i) {
            const Vector3 r0 = ring(i), r1 = ring(i + 1);
            const std::uint32_t a = AddVertex(x.Point(r0 * radius + Vector3(0, sign * h, 0)), n,
                                              {0.5f + r0.x * 0.5f, 0.5f + r0.z * 0.5f}, c32);
            const std::uint32_t b = AddVertex(x.Point(r1 * radius + Vector3(0, sign * h, 0)), n,
                                              {0.5f + r1.x * 0.5f, 0.5f + r1.z * 0.5f}, c32);
            AddTriangle(centre, a, b, n);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::Sphere(const Pose& pose, float radius, const Color& color, int rings, int segments) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    const Xform x(pose.ToMatrix());
    const Color32 c32 = Color32::FromColor(color);
    // The builder may already hold other shapes, so the grid's indices start from here.
    const std::uint32_t first = static_cast<std::uint32_t>(vertices_.size());
    for (int r = 0; r <= rings; ++r) {
        const float polar = Mathf::PI * static_cast<float>(r) / rings;
        // One column more than there are segments: the last repeats the first one's positions but
        // has u = 1, so the texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            const float az = Mathf::PI * 2.f * static_cast<float>(s) / segments;
            const Vector3 dir(std::sin(polar) * std::cos(az), std::cos(polar), std::sin(polar) * std::sin(az));
            AddVertex(x.Point(dir * radius), x.Normal(dir),
                      {static_cast<float>(s) / segments, 1.f - static_cast<float>(r) / rings}, c32);
        }
    }
    // Rows lie one after another, segments + 1 vertices each: with 3 segments, at(1, 0) is first +
    // 4.
    const auto at = [&](int r, int s) { return first + static_cast<std::uint32_t>(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
            // The normals of two opposite corners add up to a direction out of the patch, enough
            // to choose the winding.
            const Vector3 outward = vertices_[a].normal + vertices_[c].normal;
            // In the top row a and b meet at the pole, and in the bottom row c and d do, so one
            // triangle of each patch there would have no area and is left out.
            if (r != 0) AddTriangle(a, b, c, outward);
            if (r != rings - 1) AddTriangle(a, c, d, outward);
        }
    return *this;
}

// Half a unit cube, full height at +z and falling to the bottom edge at -z; the pose's scale gives
// it its real size.
MeshBuilder& MeshBuilder::Wedge(const Pose& pose, const Color& color) {
    const Xform x(pose.ToMatrix());
    const Vector3 fl(-0.5f, -0.5f, -0.5f), fr(0.5f, -0.5f, -0.5f); // front bottom edge
    const Vector3 bl(-0.5f, -0.5f, 0.5f), br(0.5f, -0.5f, 0.5f);   // back bottom edge
    const Vector3 tl(-0.5f, 0.5f, 0.5f), tr(0.5f, 0.5f, 0.5f);     // back top edge
    auto P = [&](const Vector3& p) { return x.Point(p); };
    Quad(P(fl), P(fr), P(br), P(bl), x.Normal({0, -1, 0}), color);                        // bottom
    Quad(P(bl), P(br), P(tr), P(tl), x.Normal({0, 0, 1}), color);                         // back
    Quad(P(fl), P(fr), P(tr), P(tl), x.Normal(glm::normalize(Vector3(0, 1, -1))), color); // slope
    const Color32 c32 = Color32::FromColor(color);
    // The two triangular ends, at -x and +x. Both list their corners in the same order, and
    // AddTriangle turns one of them round.
    for (float sx : {-0.5f, 0.5f}) {
        const Vector3 n = x.Normal({sx > 0 ? 1.f : -1.f, 0, 0});
        const std::uint32_t a = AddVertex(P({sx, -0.5f, -0.5f}), n, {0, 0}, c32);
        const std::uint32_t b = AddVertex(P({sx, -0.5f, 0.5f}), n, {1, 0}, c32);
        const std::uint32_t c = AddVertex(P({sx, 0.5f, 0.5f}), n, {1, 1}, c32);
        AddTriangle(a, b, c, n);
    }
    return *this;
}

// A unit square in local xz facing up. uvScale is the uv of the far corner, so (4, 2) spans four
// texture widths by two heights.
MeshBuilder& MeshBuilder::Plane(const Pose& pose, const Color& color, Vector2 uvScale) {
    const Xform x(pose.ToMatrix());
    return Quad(x.Point({-0.5f, 0, -0.5f}), x.Point({0.5f, 0, -0.5f}), x.Point({0.5f, 0, 0.5f}),
                x.Point({-0.5f, 0, 0.5f}), x.Normal(Vec3::up), color, {0.f, 0.f}, uvScale);
}

MeshBuilder& MeshBuilder::Append(const Mesh& mesh, const Matrix4& pose, const Color& tint) {
    const Xform x(pose);
    // Shifts the copied indices past the vertices already here: with 8 present, index 2 becomes
    // 10. It must be read before the loop adds more.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (const Vertex& v : mesh.vertices()) {
        const Color c = v.color.ToColor() * tint;
        AddVertex(x.Point(v.position), x.Normal(v.normal), v.uv, Color32::FromColor(c));
    }
    // A mirroring pose turns the winding inside out; put it right again.
    const bool mirrored = glm::determinant(glm::mat3(pose)) < 0.f;
    const auto& idx = mesh.indices();
    // Indices are copied without AddTriangle, so the source's winding is kept; under a mirroring
    // pose (0, 1, 2) is written as (0, 2, 1).
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        if (mirrored)
            indices_.insert(indices_.end(), {base + idx[i], base + idx[i + 2], base + idx[i + 1]});
        else
            indices_.insert(indices_.end(), {base + idx[i], base + idx[i + 1], base + idx[i + 2]});
    }
    return *this;
}

MeshPtr MeshBuilder::Build(std::string name) {
    auto mesh = std::make_shared<const Mesh>(std::move(name), std::move(vertices_), std::move(indices_));
    // Leaves the builder empty after the move, so the next shape starts again at index 0.
    vertices_.clear();
    indices_.clear();
    return mesh;
}

} // namespace engine
