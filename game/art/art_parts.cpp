#include "game/art/art_parts.h"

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
    const float t = std::min(factor - 1.f, 1.f);
    return {color.r + (1.f - color.r) * t, color.g + (1.f - color.g) * t, color.b + (1.f - color.b) * t, color.a};
}

engine::MeshPtr CachedMesh(const std::string& key, const std::function<engine::MeshPtr()>& build) {
    // Meshes are immutable and shared by every engine of the process, like the unit primitives.
    // Scene preparation may build on its worker thread, hence the lock.
    static std::recursive_mutex mutex;
    static std::map<std::string, engine::MeshPtr, std::less<>> cache;
    std::lock_guard lock(mutex);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    engine::MeshPtr mesh = build();
    cache.emplace(key, mesh);
    return mesh;
}

} // namespace game::art
