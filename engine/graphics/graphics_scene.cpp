/*
 * Keeps the lists of drawable components that add and remove themselves. Renderers and cameras
 * store their own list index for constant-time removal, while lights and particle systems are
 * found by a linear search. All lists hold plain pointers, so a component must leave before it
 * dies.
 */
#include "engine/graphics/internal/graphics_scene.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"

#include <algorithm>

namespace engine {

// Swap-and-pop removal keeping each member's index up to date.
template <class T> void GraphicsScene::AddTo(std::vector<T*>& list, T& item) {
    // An index of 0 or more means already listed, so adding twice is harmless.
    if (item.sceneIndex_ >= 0) return;
    item.sceneIndex_ = static_cast<int>(list.size());
    list.push_back(&item);
}
template <class T> void GraphicsScene::RemoveFrom(std::vector<T*>& list, T& item) {
    const int i = item.sceneIndex_;
    if (i < 0 || i >= static_cast<int>(list.size()) || list[static_cast<std::size_t>(i)] != &item) return;
    list[static_cast<std::size_t>(i)] = list.back();
    list[static_cast<std::size_t>(i)]->sceneIndex_ = i;
    list.pop_back();
    // Must come last: when the item is itself the last entry, the step above has just written i
    // back into it.
    item.sceneIndex_ = -1;
}

Camera* GraphicsScene::ActiveCamera() const {
    Camera* best = nullptr;
    for (Camera* c : cameras_)
        if (!best || c->depth > best->depth || (c->depth == best->depth && c->enableOrder_ > best->enableOrder_))
            best = c;
    return best;
}

void GraphicsScene::Add(MeshRenderer& renderer) { AddTo(renderers_, renderer); }
void GraphicsScene::Remove(MeshRenderer& renderer) { RemoveFrom(renderers_, renderer); }

void GraphicsScene::Add(Camera& camera) {
    // Stamped on every call, even for a camera already listed, so the newest call wins a depth
    // tie.
    camera.enableOrder_ = ++enableCounter_;
    AddTo(cameras_, camera);
}
void GraphicsScene::Remove(Camera& camera) { RemoveFrom(cameras_, camera); }

void GraphicsScene::Add(Light& light) {
    if (std::find(lights_.begin(), lights_.end(), &light) == lights_.end()) lights_.push_back(&light);
}
void GraphicsScene::Remove(Light& light) { std::erase(lights_, &light); }

void GraphicsScene::Add(ParticleSystem& system) {
    if (std::find(particleSystems_.begin(), particleSystems_.end(), &system) == particleSystems_.end())
        particleSystems_.push_back(&system);
}
void GraphicsScene::Remove(ParticleSystem& system) { std::erase(particleSystems_, &system); }

} // namespace engine
