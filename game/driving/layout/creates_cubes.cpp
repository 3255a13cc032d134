/*
 * Fills a grid on the x-z plane with template copies at start, starting from this object's
 * position, and keeps a reference to each in copies_.
 */
#include "game/driving/layout/creates_cubes.h"

#include "engine/core/random.h"
#include "engine/graphics/mesh_renderer.h"

namespace game {

void CreatesCubes::Start() {
    const engine::Vector3 origin = transform()->position();
    for (int d = 0; d < depth; ++d)
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < rows; ++r) {
                // With origin.x 10 and a spacing of 2, three rows stand at x 10, 12 and 14.
                const engine::Vector3 at(origin.x + SpaceBetweenObjs * static_cast<float>(r), origin.y,
                                         origin.z + SpaceBetweenObjs * static_cast<float>(c));
                engine::GameObject* copy = engine::Instantiate(cubeTemplate, at, engine::IdentityRotation());
                if (!copy) return; // no such template: nothing to stack
                copies_.emplace_back(copy);
                if (myColor.empty()) continue;
                // The pick indexes myColor directly, so it relies on Range excluding its upper
                // bound.
                const int pick = engine::Random::Range(0, static_cast<int>(myColor.size()));
                if (auto* renderer = copy->GetComponentInChildren<engine::MeshRenderer>(true))
                    renderer->material.color = myColor[static_cast<std::size_t>(pick)];
            }
}

} // namespace game
