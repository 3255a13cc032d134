/*
 * Takes over the vertex and index data, gives the mesh its id and works out its bounds once, since
 * the data does not change afterwards.
 */
#include "engine/graphics/mesh.h"

#include <atomic>
#include <cassert>

namespace engine {

namespace {
// Atomic, so meshes built on different threads still get different ids.
std::atomic<std::uint64_t> nextMeshId{1};
}

Mesh::Mesh(std::string name, std::vector<Vertex> vertices, std::vector<std::uint32_t> indices)
    : name_(std::move(name)), vertices_(std::move(vertices)), indices_(std::move(indices)), id_(nextMeshId++) {
    assert(indices_.size() % 3 == 0 && "triangle lists need three indices per triangle");
    for ([[maybe_unused]] std::uint32_t i : indices_)
        assert(i < vertices_.size() && "index past the vertices");
    // An empty mesh keeps zero bounds and radius; front() below needs a vertex.
    if (vertices_.empty()) return;
    min_ = max_ = vertices_.front().position;
    for (const Vertex& v : vertices_) {
        min_ = glm::min(min_, v.position);
        max_ = glm::max(max_, v.position);
    }
    const Vector3 c = boundsCenter();
    for (const Vertex& v : vertices_)
        radius_ = std::max(radius_, glm::length(v.position - c));
}

} // namespace engine
