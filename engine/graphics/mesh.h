#pragma once
// Mesh: immutable triangle data shared by every renderer that draws it. Built once (procedural
// primitives, the game's generated models) and held through MeshPtr; the renderer uploads it
// once per mesh id.
#include "engine/math/math_types.h"
#include "engine/ui/ui_vertex.h" // Color32

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Vertex {
    Vector3 position{0.f};
    Vector3 normal{0.f, 1.f, 0.f};
    Vector2 uv{0.f};
    Color32 color{}; // multiplied with the material colour; white leaves it as it is
};

class Mesh {
public:
    // Triangles are lists of three indices, clockwise seen from the front (the side the normal faces).
    Mesh(std::string name, std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

    const std::string& name() const { return name_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    // Unique per mesh for the life of the process (the renderer's cache key).
    std::uint64_t id() const { return id_; }
    // Axis-aligned bounds in the mesh's own space.
    Vector3 boundsMin() const { return min_; }
    Vector3 boundsMax() const { return max_; }
    Vector3 boundsCenter() const { return (min_ + max_) * 0.5f; }
    // Radius of the sphere around boundsCenter that holds every vertex.
    float boundsRadius() const { return radius_; }

private:
    std::string name_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::uint64_t id_;
    Vector3 min_{0.f};
    Vector3 max_{0.f};
    float radius_ = 0.f;
};

using MeshPtr = std::shared_ptr<const Mesh>;

} // namespace engine
