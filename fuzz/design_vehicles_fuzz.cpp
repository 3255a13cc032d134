// assets/vehicles.json as the fuzzer writes it: every player vehicle is built with its riders,
// switched on and run a few frames.
#include "fuzz/fuzz_support.h"

#include "engine/core/game_object.h"
#include "game/scenes/gameplay_vehicles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::UseDesignFile("vehicles.json", data, size);
    auto engine = fuzz::QuietEngine();
    engine->Boot("Splash");
    const int count = game::play::VehicleCount();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* car = game::play::BuildPlayerVehicle(i);
        game::play::BuildRiders(car);
        car->transform()->SetPosition(engine::Vector3(8.f * static_cast<float>(i), 1.f, 0.f));
        car->SetActive(true);
    }
    if (count == 0) game::play::BuildPlayerVehicle(0)->SetActive(true); // the fallback vehicle
    for (int i = 0; i < 5; ++i)
        engine->Step(1.f / 60.f);
    return 0;
}
