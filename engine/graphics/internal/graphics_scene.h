#pragma once
// GraphicsScene: the engine's lists of what can be drawn — enabled mesh renderers, cameras and lights —
// kept up to date by the components themselves so a renderer never searches the object tree.
#include "engine/core/internal/subsystem.h"

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;

class GraphicsScene : public Subsystem {
public:
    // Renderers that are active and enabled, in no particular order.
    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // The enabled camera with the highest depth (the latest enabled among equals), or nullptr.
    Camera* ActiveCamera() const;

    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void Add(Camera& camera);
    void Remove(Camera& camera);
    // Enabled lights in the order they were enabled.
    const std::vector<Light*>& lights() const { return lights_; }
    void Add(Light& light);
    void Remove(Light& light);
    // Particle systems whose objects are active, in no particular order.
    const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);

private:
    template <class T> static void AddTo(std::vector<T*>& list, T& item);
    template <class T> static void RemoveFrom(std::vector<T*>& list, T& item);
    std::vector<MeshRenderer*> renderers_;         // not owned; each removes itself when disabled
    std::vector<Camera*> cameras_;                 // not owned
    std::vector<Light*> lights_;                   // not owned; few, so kept in order
    std::vector<ParticleSystem*> particleSystems_; // not owned; few; each removes itself when disabled
    std::uint64_t enableCounter_ = 0;
};

} // namespace engine
