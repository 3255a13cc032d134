/*
 * Makes child objects that draw meshes and keeps one process-wide map from key to mesh for them to
 * share. BoundsBox goes through the same map, keyed by the id of the mesh it simplifies, so asking
 * again for one mesh gives the same box. SetFar then hangs such a box, or another simple mesh, on
 * a renderer.
 */
#include "game/art/art_parts.h"

#include "engine/graphics/mesh_builder.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace game::art {

engine::MeshRenderer* AddMeshChild(engine::GameObject* parent, const std::string& name, engine::MeshPtr mesh,
                                   const engine::Color& color, const engine::Vector3& localPosition) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPosition);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material.color = color;
    return r;
}

engine::Color Shade(const engine::Color& color, float factor) {
    if (factor <= 1.f) return {color.r * factor, color.g * factor, color.b * factor, color.a};
    // The excess over 1 is the share of the way to white, capped at 1: with factor 1.5 a channel
    // of 0.4 becomes 0.4 + 0.6 × 0.5 = 0.7.
    const float t = std::min(factor - 1.f, 1.f);
    return {color.r + (1.f - color.r) * t, color.g + (1.f - color.g) * t, color.b + (1.f - color.b) * t, color.a};
}

engine::MeshPtr BoundsBox(const engine::MeshPtr& mesh) {
    return CachedMesh("far/" + std::to_string(mesh->id()), [&] {
        engine::Vector4 sum(0.f);
        for (const engine::Vertex& v : mesh->vertices())
            sum += engine::Vector4(v.color.r, v.color.g, v.color.b, 255.f);
        // Counting at least one vertex keeps an empty mesh from dividing by zero; its box comes
        // out black.
        const float n = std::max(static_cast<float>(mesh->vertices().size()), 1.f) * 255.f;
        const engine::Color mean{sum.x / n, sum.y / n, sum.z / n, 1.f};
        return engine::MeshBuilder()
            .Box(mesh->boundsCenter(), (mesh->boundsMax() - mesh->boundsMin()) * 0.9f, mean)
            .Build(mesh->name() + "Far");
    });
}

void SetFar(engine::MeshRenderer* renderer, engine::MeshPtr farMesh, float distance) {
    renderer->farMesh = std::move(farMesh);
    renderer->farDistance = distance;
}

engine::MeshPtr CachedMesh(const std::string& key, const std::function<engine::MeshPtr()>& build) {
    // Meshes are immutable and shared by every engine of the process, like the unit primitives.
    // Scene preparation may build on its worker thread, hence the lock.
    static std::recursive_mutex mutex;
    static std::map<std::string, engine::MeshPtr, std::less<>> cache;
    // Held while build runs; being recursive, it lets a builder ask for another cached mesh on the
    // same thread.
    std::lock_guard lock(mutex);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    engine::MeshPtr mesh = build();
    cache.emplace(key, mesh);
    return mesh;
}

} // namespace game::art
