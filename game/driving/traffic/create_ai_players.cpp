/*
 * Puts one randomly drawn vehicle template on each spawn spot and hands the car its route. Missing
 * spots, missing templates and templates without a car component are skipped, so fewer cars than
 * spots may result.
 */
#include "game/driving/traffic/create_ai_players.h"

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "game/driving/traffic/moving_ai_car.h"

#include <string>

namespace game {

engine::AppStatic<engine::Ref<CreateAIplayers>> CreateAIplayers::Obj;

void CreateAIplayers::Start() {
    Obj = engine::Ref<CreateAIplayers>(this);
    engine::GameObject* route = Waypointscontainers.empty() ? nullptr : Waypointscontainers.front().get();
    if (!route && !Allvehicles.empty()) engine::Log("traffic", "the spawner has no route: its cars will stand still");
    Allmovingvehilces.reserve(Allvehicles.size());
    for (const auto& spotRef : Allvehicles) {
        engine::GameObject* spot = spotRef.get();
        if (!spot) {
            engine::Log("traffic", "a spawn spot of the spawner is missing: no car there");
            continue;
        }
        // The upper bound is exclusive: Range(1, 9) draws 1 to 8, the numbers the template names
        // end in.
        const int n = engine::Random::Range(1, kTemplateCount + 1);
        const std::string name = kTemplatePrefix + std::to_string(n);
        engine::GameObject* copy =
            engine::Instantiate(name, spot->transform()->position(), spot->transform()->rotation());
        if (!copy) {
            engine::Log("traffic", "no vehicle template '" + name + "'");
            continue;
        }
        if (copy->transform()->childCount() == 0) continue;
        auto* car = copy->transform()->GetChild(0)->gameObject()->GetComponent<MovingAICar>();
        if (!car) continue;
        Allmovingvehilces.emplace_back(car);
        // The car reads its route in MoveNow, after its start delay, so setting it here is early
        // enough. A null route leaves its waypoint list empty.
        car->waypointContainer = engine::Ref<engine::GameObject>(route);
    }
}

} // namespace game
