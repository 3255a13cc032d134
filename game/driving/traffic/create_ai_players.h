#pragma once
// CreateAIplayers: the traffic spawner of a city map. When it starts it puts one AI car, drawn
// from the eight vehicle templates, on each spawn spot and gives every car the map's first route.
#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class MovingAICar;

class CreateAIplayers : public engine::Component {
public:
    // Templates "AI_Moving_Vehicle1" … "AI_Moving_Vehicle8".
    static constexpr const char* kTemplatePrefix = "AI_Moving_Vehicle";
    static constexpr int kTemplateCount = 8;

    // The spawner of the running map, set when it starts.
    static engine::AppStatic<engine::Ref<CreateAIplayers>> Obj;

    std::vector<engine::Ref<engine::GameObject>> Allvehicles;         // design-time: the spawn spots, in order
    std::vector<engine::Ref<MovingAICar>> Allmovingvehilces;          // the cars spawned
    std::vector<engine::Ref<engine::GameObject>> Waypointscontainers; // design-time: routes; cars get the first

    // Spawns a car on every spot.
    void Start() override;
};

} // namespace game
