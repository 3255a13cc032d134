/*
 * Builds the numbered AI car templates and registers a builder for each with engine::Resources. A
 * builder takes its tuning from the design file or from built-in fallbacks, has the vehicle model
 * made first, then sizes the collider, wheels and ray origins from that model's measurements. The
 * finished parts are handed over by filling the fields of MovingAICar. The livery list is made
 * once and serves all templates.
 */
#include "game/driving/traffic/traffic_vehicles.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/graphics/light.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "game/art/sound_art.h"
#include "game/art/vehicle_art.h"
#include "game/data/design_node.h"
#include "game/driving/play/wheel_effects.h"
#include "game/driving/traffic/create_ai_players.h"
#include "game/driving/traffic/moving_ai_car.h"
#include "game/driving/traffic/traffic_layers.h"
#include "game/driving/traffic/traffic_map.h"

#include <string>
#include <vector>

namespace game::traffic {

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr const char* kData = "traffic.json";

struct TemplateTuning {
    int look = 0; // art::VehicleLookFor index
    float mass = 1200.f;
    float speed = 150.f;       // Speedofvehicle
    float steer = 30.f;        // steeringSharpness
    float centerOfMass = 0.3f; // vehicleCenterOfMass
    bool siren = false;
};

// n counts from 1, so template 1 reads entry 0 and n must not be lower. Each key passes the value
// already in tuning as its fallback, so an entry may leave out keys and still describe a complete
// car.
TemplateTuning TuningFor(int n) {
    // Fallbacks keep the traffic running if the design file is missing.
    static const int looks[] = {0, 1, 2, 3, 4, 6, 7, 8};
    TemplateTuning tuning;
    tuning.look = looks[(n - 1) % 8];
    tuning.siren = n == CreateAIplayers::kTemplateCount;
    const std::vector<DesignNode> list = DesignNode::Root(kData)["vehicles"].Items();
    // A short list affects just the templates past its end: with five entries, 6 and up keep their
    // fallbacks.
    if (static_cast<int>(list.size()) < n) return tuning;
    const DesignNode& v = list[static_cast<std::size_t>(n - 1)];
    tuning.look = v.Int("look", tuning.look, {0, 63});
    tuning.mass = v.Float("mass", tuning.mass, {50.f, 50000.f});
    tuning.speed = v.Float("speed", tuning.speed, {0.f, 5000.f});
    tuning.steer = v.Float("steer", tuning.steer, {0.f, 60.f});
    tuning.centerOfMass = v.Float("centerOfMass", tuning.centerOfMass, {-2.f, 3.f});
    tuning.siren = v.Bool("siren", tuning.siren);
    return tuning;
}

// The liveries: pale tints over the body's own colours, shared by every car.
const std::vector<engine::Material>& Liveries() {
    // The lambda runs on the first call only, so later edits to the design file do not reach a
    // running game.
    static const std::vector<engine::Material> liveries = [] {
        std::vector<engine::Material> out;
        std::vector<engine::Color> tints;
        for (const DesignNode& t : DesignNode::Root(kData)["liveries"].Items(64))
            tints.push_back(t.Rgb(engine::Colors::white));
        if (tints.empty()) tints = {engine::Colors::white, {0.85f, 0.85f, 0.88f, 1.f}};
        for (std::size_t i = 0; i < tints.size(); ++i) {
            // Sixteen pixels fill the 4 by 4 texture below exactly; the two sizes have to change
            // together.
            std::vector<engine::Color32> pixels(16);
            for (std::size_t p = 0; p < pixels.size(); ++p) {
                // A faint grain so the tint reads as paint rather than flat colour.
                const float grain = (p % 3 == 0) ? 0.96f : 1.f;
                engine::Color c = tints[i];
                c.r *= grain, c.g *= grain, c.b *= grain;
                pixels[p] = engine::Color32::FromColor(c);
            }
            engine::Material m;
            m.mainTexture = engine::Texture::FromPixels(4, 4, std::move(pixels), "Livery" + std::to_string(i));
            out.push_back(std::move(m));
        }
        return out;
    }();
    return liveries;
}

GameObject* BuildTemplate(int n) {
    const TemplateTuning tuning = TuningFor(n);
    GameObject* root = GameObject::Create(std::string(CreateAIplayers::kTemplatePrefix) + std::to_string(n));
    GameObject* car = GameObject::Create("AICar" + std::to_string(n), root);
    car->tag = "AI";
    car->layer = kTrafficBodyLayer;
    auto* rb = car->AddComponent<engine::Rigidbody>();
    rb->mass = tuning.mass;

    const art::VehicleModel model = art::BuildVehicleModel(car, art::VehicleLookFor(tuning.look));
    GameObject* shell = GameObject::Create("BodyCollider", car);
    // The collider sits on a child object, so the child carries the car's tag and layer too.
    shell->tag = "AI";
    shell->layer = kTrafficBodyLayer;
    auto* box = shell->AddComponent<engine::BoxCollider>();
    // The box reaches a little lower than the painted body, so a car without wheels rests nearly level.
    const float bottom = 0.12f;
    // A body centred at height 0.8 and 1.2 tall has its top at 1.4, which gives a box 1.28 tall
    // centred at 0.76.
    const float top = model.bodyCenter.y + model.bodySize.y * 0.5f;
    box->size = {model.bodySize.x, top - bottom, model.bodySize.z};
    box->center = {0.f, (top + bottom) * 0.5f, model.bodyCenter.z};

    auto* ai = car->AddComponent<MovingAICar>();
    // Wheel colliders sit above the drawn wheels by the suspension left at rest; the rear ones,
    // whose radius the car makes smaller, sit lower by as much.
    const float restLoad = tuning.mass * 9.81f / 4.f;
    // No spring is assigned to the wheels below, so the lift is right only while they use this
    // same default. A 1200 kg car puts 2943 N on each wheel; with a spring of 35000, for example,
    // that compresses it by 0.084 and leaves a lift of 0.216.
    const engine::JointSpring spring;
    const float suspension = 0.3f;
    const float lift = suspension - restLoad / spring.spring;
    static const char* names[] = {"WheelCollider_FL", "WheelCollider_FR", "WheelCollider_RL", "WheelCollider_RR"};
    // Must keep the order of names and model.wheelPositions, front pair first, because the loop
    // treats indices 2 and 3 as the rear.
    engine::Ref<engine::WheelCollider>* slots[] = {&ai->FrontLeftWheel, &ai->FrontRightWheel, &ai->RearLeftWheel,
                                                   &ai->RearRightWheel};
    for (std::size_t i = 0; i < 4; ++i) {
        GameObject* w = GameObject::Create(names[i], car);
        // The drop comes off both the height and the radius, so it cancels at the bottom of the
        // wheel. With radius 0.35 and a drop of 0.05, a rear wheel is centred 0.05 lower but
        // reaches down only 0.30, level with the front.
        const float drop = i >= 2 ? MovingAICar::kRearRadiusDrop : 0.f;
        w->transform()->SetLocalPosition(model.wheelPositions[i] + Vector3(0.f, lift - drop, 0.f));
        auto* wheel = w->AddComponent<engine::WheelCollider>();
        wheel->radius = model.wheelRadius - drop;
        wheel->suspensionDistance = suspension;
        // Off until the car starts: the car switches them on when it drives.
        wheel->SetEnabled(false);
        *slots[i] = wheel;
    }

    // Ray origins just ahead of the bumper, at the height the traffic volumes are built around.
    const float nose = model.bodyCenter.z + model.bodySize.z * 0.5f + 0.3f;
    // The outer rays start 0.1 inside the body's flanks: a car 1.8 wide has them at 0.8 to either
    // side.
    const float side = model.bodySize.x * 0.5f - 0.1f;
    auto origin = [&](const char* name, float x) {
        GameObject* o = GameObject::Create(name, car);
        o->transform()->SetLocalPosition({x, kRayHeight, nose});
        return o->transform();
    };
    car->AddComponent<WheelEffects>(); // smoke and splashes, held to the AI budget
    ai->Raycastobj = origin("Raycastobj", 0.f);
    ai->RaycastobjLeft = origin("RaycastobjLeft", -side);
    ai->RaycastobjRight = origin("RaycastobjRight", side);

    // Bounded by the model's lights as well as the two slots, so a model with fewer leaves the
    // remaining slots unset.
    for (std::size_t i = 0; i < 2 && i < model.brakeLights.size(); ++i)
        ai->Brakelights[i] = model.brakeLights[i];
    ai->CarBody = model.body.get() ? model.body->gameObject() : nullptr;
    ai->CarBodyMaterial = Liveries();
    ai->vehicleCenterOfMass = tuning.centerOfMass;
    ai->steeringSharpness = tuning.steer;
    ai->Speedofvehicle = tuning.speed;

    GameObject* sound = GameObject::Create("EngineSound", car);
    ai->Thisaudio = sound->AddComponent<engine::AudioSource>();
    ai->Vehiclesound = art::EngineSound();
    if (tuning.siren) {
        GameObject* siren = GameObject::Create("SirenSound", car);
        ai->Siresound = siren->AddComponent<engine::AudioSource>();
        ai->Sirensoundclip = art::SirenSound();
    }
    return root;
}

} // namespace

// No car is built here, only the builders are stored. Each lambda captures n by value, since the
// loop variable is gone by the time it runs, and the resource name matches the one BuildTemplate
// gives its root.
void RegisterTrafficVehicleTemplates() {
    for (int n = 1; n <= CreateAIplayers::kTemplateCount; ++n)
        engine::Resources::Register(std::string(CreateAIplayers::kTemplatePrefix) + std::to_string(n),
                                    [n] { return BuildTemplate(n); });
}

} // namespace game::traffic
