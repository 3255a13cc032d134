// What the wheels throw up, on the real play scene and real physics: smoke from the tyres the
// handbrake slides (grey on the road, tan on the grass) and none on a straight run, one burst of
// dust when the vehicle lands from a height (none after a small drop), a splash of droplets and a
// foam ring when it drives into a pool, the 50-car test drive held to the AI budget, and a damaged
// effects file that still gives smoke, saying what it did not take.
#include "tooling/drive/traffic_car_count.h"

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/fx/particle_system.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/data/design_data.h"
#include "game/driving/layout/map_bounds.h"
#include "game/driving/play/drive_effects.h"
#include "game/driving/play/ground_surface.h"
#include "game/driving/play/in_game_manager.h"
#include "game/driving/play/wheel_effects.h"
#include "game/driving/traffic/moving_ai_car.h"
#include "game/garage/upgrade_manager.h"
#include "game/menus/mode_select_manager.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/traffic_scenes.h"
#include "game/state/game_enums_manager.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using game::DriveEffects;
using game::WheelEffects;

// Length of one simulated frame, used to turn a duration into a number of frames.
constexpr float kFrame = 1.f / 60.f;

// Plays the real scenes through a simulated game pad and reads the counters and the live particles
// of the effects. The helpers fetch the objects afresh, because a new engine or scene invalidates
// earlier pointers.
class WheelEffectsTest : public testing_support::EngineTest {
protected:
    // Career level 1 on the first vehicle, driven by a game pad.
    void StartCareerLevel() {
        // Content, mode, level and vehicle are chosen before Boot, because the play scene is built
        // from them.
        game::RegisterGameContent();
        game::ModeSelectManager::modetype = game::ModeSelectManager::ModeType::Levels;
        game::GameEnumsManager::currentLevelNumber = 1;
        game::UpgradeManager::carIndex = 0;
        engine->Boot("GamePlay");
        Frames(1);
        game::InGameManager::instance->get()->totalTime = 1e6f; // no time-out into the fail page
        UsePad();
    }
    void UsePad() {
        // Both settings are needed: the vehicle has to listen to a pad, and the input state has to
        // report one as connected.
        engine::VehicleSettings::Instance().controllerType = engine::ControllerType::gamepad;
        engine->Service<engine::InputState>().SetGamepadConnected(true);
    }
    GameObject* Car() {
        GameObject* car = game::InGameManager::instance->get()->myPlayerCar.get();
        // Throws instead of using ASSERT, which only works in functions that return void. The test
        // then fails with this message and not on a null pointer.
        if (!car) throw std::runtime_error("expected the player's vehicle, found none");
        return car;
    }
    WheelEffects& Effects(GameObject* car) {
        auto* effects = car->GetComponent<WheelEffects>();
        if (!effects) throw std::runtime_error("expected WheelEffects on " + car->name + ", found none");
        return *effects;
    }
    static DriveEffects& Shared() {
        DriveEffects* shared = DriveEffects::instance->get();
        if (!shared) throw std::runtime_error("expected the scene's DriveEffects, found none");
        return *shared;
    }
    // Holds the pad for `seconds`.
    void Drive(float gas, float steer, bool handbrake, float seconds) {
        // The values stay set for the whole duration and go back to neutral at the end. The
        // vehicle keeps its speed, so one call can build up a run and the next can brake out of
        // it.
        auto& input = engine->Service<engine::InputState>();
        input.SetGamepadAxis(engine::GamepadAxis::TriggerRight, gas);
        input.SetGamepadAxis(engine::GamepadAxis::LeftX, steer);
        input.SetGamepadButton(engine::GamepadButton::South, handbrake);
        Seconds(seconds);
        input.SetGamepadAxis(engine::GamepadAxis::TriggerRight, 0.f);
        input.SetGamepadAxis(engine::GamepadAxis::LeftX, 0.f);
        input.SetGamepadButton(engine::GamepadButton::South, false);
    }
    // Puffs from each wheel, front left, front right, rear left, rear right.
    static std::vector<int> Puffs(const WheelEffects& w) {
        std::vector<int> out;
        for (std::size_t i = 0; i < w.wheelCount(); ++i)
            out.push_back(w.puffsFrom(i));
        return out;
    }
    static std::string Show(const std::vector<int>& v) {
        std::ostringstream s;
        for (int x : v)
            s << x << ' ';
        return s.str();
    }
};

// Sum of the differences in red, green and blue; alpha is ignored. Two colours 0.1 apart in red
// and 0.1 in blue give 0.2, which is within the limit of 0.25 used by the tests.
float ColourDistance(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST_F(WheelEffectsTest, TheHandbrakeSmokesTheRearTyresAndAStraightRunSmokesNone) {
    StartCareerLevel();
    GameObject* car = Car();
    WheelEffects& wheels = Effects(car);
    // The checks below use the wheel indexes 2 and 3, so the count has to be certain first.
    ASSERT_EQ(wheels.wheelCount(), 4u);
    Drive(1.f, 0.f, false, 2.5f);
    const std::vector<int> straight = Puffs(wheels);
    for (int p : straight)
        EXPECT_EQ(p, 0) << "expected no smoke pulling away in a straight line, found puffs " << Show(straight);
    const float speed = car->GetComponent<engine::VehicleController>()->speed();
    // Without real speed the handbrake would have nothing to slide, and missing smoke would say
    // nothing about the effect.
    ASSERT_GT(speed, 8.f) << "expected the run-up to reach speed";

    // The gas is released and only the handbrake held, so the smoke comes from locked rear wheels
    // and not from wheelspin.
    Drive(0.f, 0.f, true, 0.8f);
    const std::vector<int> braked = Puffs(wheels);
    for (std::size_t rear : {2u, 3u})
        EXPECT_GE(braked[rear], 10) << "expected smoke from both rear tyres under the handbrake, found puffs "
                                    << Show(braked) << "(from " << speed << " u/s)";
    // The division is in whole numbers: 12 and 13 puffs at the rear give 25 / 4 = 6, so the front
    // pair may have 5 at most.
    EXPECT_LT(braked[0] + braked[1], (braked[2] + braked[3]) / 4)
        << "expected the front tyres, which roll, to smoke far less: puffs " << Show(braked);
    // The puffs are on the road, in its grey, low by the tyres.
    engine::ParticleSystem* smoke = Shared().smoke();
    // With no live particles the loop below would pass without checking anything.
    ASSERT_GT(smoke->particleCount(), 0);
    // The colour comes from the loaded tuning, so a new shade in the data needs no change here.
    // The tolerance leaves room for variation between puffs.
    const engine::Color grey = Shared().tuning.ColorOf(game::SurfaceKind::road);
    for (int i = 0; i < smoke->particleCount(); ++i) {
        const engine::Particle& p = smoke->particles()[static_cast<std::size_t>(i)];
        ASSERT_LT(ColourDistance(p.color, grey), 0.25f)
            << "expected road-grey smoke, found " << p.color.r << ", " << p.color.g << ", " << p.color.b;
        ASSERT_LT(p.position.y, 2.5f) << "expected smoke near the ground, found a puff at height " << p.position.y;
    }
}

// The same run and handbrake slide are repeated on two kinds of ground, so only the surface can
// account for a different colour.
TEST_F(WheelEffectsTest, TheGroundSetsTheColourOfTheSmoke) {
    struct Case {
        const char* where;
        Vector3 at; // on level 1, heading +z
        game::SurfaceKind ground;
    };
    const Case cases[] = {
        {"on the road", Vector3(0.f, 0.f, 0.f), game::SurfaceKind::road},
        {"on the grass beside it", Vector3(-45.f, 0.f, 0.f), game::SurfaceKind::dirt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // A new engine for each ground, so that no smoke from the road is left when the grass is
        // checked.
        MakeEngine();
        StartCareerLevel();
        GameObject* car = Car();
        // Put down 0.9 above the ground, facing along z; the 20 frames that follow let it settle
        // before the run.
        game::MapBounds::PlaceAtRest(*car, c.at + Vector3(0.f, 0.9f, 0.f), 0.f);
        Frames(20);
        Drive(1.f, 0.f, false, 2.f);
        Drive(0.f, 0.f, true, 0.6f);
        engine::ParticleSystem* smoke = Shared().smoke();
        ASSERT_GT(smoke->particleCount(), 0) << "expected smoke under the handbrake";
        const engine::Color want = Shared().tuning.ColorOf(c.ground);
        // The index is valid only because the count was asserted to be above zero.
        const engine::Particle& last = smoke->particles()[static_cast<std::size_t>(smoke->particleCount() - 1)];
        EXPECT_LT(ColourDistance(last.color, want), 0.25f)
            << "expected " << want.r << ", " << want.g << ", " << want.b << ", found " << last.color.r << ", "
            << last.color.g << ", " << last.color.b << " at " << car->transform()->position().x << ", "
            << car->transform()->position().z;
    }
}

// The first drop checks how many landings are counted, a second one where the dust appears. Only
// the high drop gets the second part, since the low one must raise no dust.
TEST_F(WheelEffectsTest, ALandingFromAHeightThrowsOneBurstOfDust) {
    struct Case {
        float height; // of the wheels above the road when let go
        int landings;
    };
    for (const Case c : {Case{0.25f, 0}, Case{4.f, 1}}) {
        SCOPED_TRACE("dropped from " + std::to_string(c.height));
        MakeEngine();
        StartCareerLevel();
        GameObject* car = Car();
        Frames(30); // settled on its springs
        WheelEffects& wheels = Effects(car);
        // Measured after settling, so the drop height counts from the normal stance on the
        // springs.
        const Vector3 rest = car->transform()->position();
        // Only the heading is kept from the old rotation, so the vehicle falls level and without
        // speed.
        game::MapBounds::PlaceAtRest(*car, rest + Vector3(0.f, c.height, 0.f), car->transform()->eulerAngles().y);
        Seconds(2.5f); // fall, land and settle again
        // The 2.5 s include any bouncing on the springs, so one drop must not be counted as
        // several landings.
        EXPECT_EQ(wheels.landings(), c.landings);
        engine::ParticleSystem* dust = Shared().dust();
        if (c.landings == 0) {
            EXPECT_EQ(dust->emittedCount(), 0u);
            continue;
        }
        // The burst is thrown up round the wheels, not left where the car was let go.
        game::MapBounds::PlaceAtRest(*car, rest + Vector3(0.f, c.height, 0.f), car->transform()->eulerAngles().y);
        // The total grows with every burst, so the difference taken later holds only what was
        // emitted after this point.
        const std::uint64_t before = dust->emittedCount();
        int framesToLand = 0;
        // Goes frame by frame to stop right at the landing, before the dust has drifted off. The
        // limit of 180 frames, 3 s, ends the loop if no landing comes, and the assertion after it
        // reports that.
        while (wheels.landings() < 2 && framesToLand < 180) {
            Frames(1);
            ++framesToLand;
        }
        ASSERT_EQ(wheels.landings(), 2) << "expected a second drop to land too";
        EXPECT_GE(dust->emittedCount() - before, 16u) << "expected a burst at the wheels";
        for (int i = 0; i < dust->particleCount(); ++i) {
            const engine::Particle& p = dust->particles()[static_cast<std::size_t>(i)];
            // The distance is taken on the ground plane only; the height has its own check against
            // the resting position.
            const Vector3 off = p.position - car->transform()->position();
            ASSERT_LT(std::hypot(off.x, off.z), 4.f) << "expected the dust at the wheels";
            ASSERT_LT(p.position.y, rest.y + 1.f) << "expected the dust down at the road, found " << p.position.y;
        }
    }
}

// Drives into the pool, stops at the frame of the splash to count the particles, then follows them
// for a while to see how they move.
TEST_F(WheelEffectsTest, DrivingIntoAPoolSplashesDropletsUpAndAFoamRingOut) {
    StartCareerLevel();
    GameObject* car = Car();
    WheelEffects& wheels = Effects(car);
    GameObject* pool = engine::GameObject::Find("Water1");
    ASSERT_NE(pool, nullptr) << "expected level 1's first pool";
    const engine::Transform* zone = pool->transform();
    // The water level is read from the child object, because the position of the pool itself need
    // not lie at the surface.
    const float surfaceY = pool->transform()->Find("Surface")->position().y;
    // Lined up on the pool's length, a short run before it.
    const Vector3 before = zone->position() - zone->forward() * 18.f + Vector3(0.f, 0.9f, 0.f);
    // Turned to the pool's own heading, so that driving straight on leads into it. The 18 units
    // are measured from its centre, not from its edge.
    game::MapBounds::PlaceAtRest(*car, before, zone->eulerAngles().y);
    Frames(20);
    EXPECT_EQ(wheels.splashes(), 0) << "expected no splash on dry land";
    auto& input = engine->Service<engine::InputState>();
    // The pad is set directly here, because Drive would run for a fixed time and could miss the
    // frame of the splash.
    input.SetGamepadAxis(engine::GamepadAxis::TriggerRight, 1.f);
    int frames = 0;
    // Stops at the first splash, or after 300 frames, 5 s, if the vehicle never gets to the water.
    while (wheels.splashes() == 0 && frames < 300) {
        Frames(1);
        ++frames;
    }
    input.SetGamepadAxis(engine::GamepadAxis::TriggerRight, 0.f);
    ASSERT_EQ(wheels.splashes(), 1) << "expected a splash on entering the pool";
    engine::ParticleSystem* drops = Shared().drops();
    engine::ParticleSystem* ring = Shared().ring();
    ASSERT_GE(drops->particleCount(), 40) << "expected a spray of droplets";
    ASSERT_GE(ring->particleCount(), 20) << "expected a ring of foam";

    // Thrown up, then falling back; the ring spreads on the surface.
    float highest = -1e9f;
    bool falling = false;
    // 36 frames are 0.6 s, enough to see both the rise and the fall of the droplets.
    for (int f = 0; f < 36; ++f) {
        Frames(1);
        for (int i = 0; i < drops->particleCount(); ++i) {
            const engine::Particle& p = drops->particles()[static_cast<std::size_t>(i)];
            highest = std::max(highest, p.position.y);
            // Stays true once a droplet has been seen sinking faster than 1 in whichever frame.
            falling |= p.velocity.y < -1.f;
        }
    }
    EXPECT_GT(highest, surfaceY + 1.f) << "expected droplets thrown well above the water at " << surfaceY;
    EXPECT_TRUE(falling) << "expected droplets to fall back";
    // Without this check an empty ring would leave nearest at 1e9 and pass as a wide one.
    ASSERT_GT(ring->particleCount(), 0) << "expected the ring to last beyond half a second";
    Vector3 centre(0.f);
    for (int i = 0; i < ring->particleCount(); ++i)
        centre += ring->particles()[static_cast<std::size_t>(i)].position / static_cast<float>(ring->particleCount());
    // The smallest distance from the average position tells a ring from a disc: a filled patch of
    // foam would have particles close to the middle and fall below 1.
    float nearest = 1e9f;
    for (int i = 0; i < ring->particleCount(); ++i) {
        const engine::Particle& p = ring->particles()[static_cast<std::size_t>(i)];
        EXPECT_NEAR(p.position.y, surfaceY, 0.3f) << "expected the ring on the water";
        nearest = std::min(nearest, std::hypot(p.position.x - centre.x, p.position.z - centre.z));
    }
    EXPECT_GT(nearest, 1.f) << "expected a ring spreading out, with open water in its middle";
    // A handle instead of the plain reference, because it can be tested after the wait, while a
    // reference to a destroyed component could not.
    const engine::Ref<WheelEffects> still(&wheels);
    Seconds(0.8f); // rolling on through the pool
    ASSERT_TRUE(still) << "expected the vehicle to stay in the scene while the fail popup is up";
    EXPECT_EQ(still->splashes(), 1) << "expected one splash for one entry";
}

// Makes the traffic ask for far more smoke than it may have, then checks three things: the shared
// limit holds, the pools do not overflow, and the player's smoke does not suffer.
TEST_F(WheelEffectsTest, FiftySlidingAiCarsStayWithinTheAiBudgetAndThePlayerStillSmokes) {
    game::RegisterTrafficContent();
    // The number of cars has to be set before Boot, since the scene is filled while it is built.
    game::SetTrafficTestCarCount(50);
    engine->Boot(game::kTrafficTestScene);
    Frames(1);
    UsePad();
    // Every AI car spinning round on ice, so each would smoke all the time.
    std::vector<engine::Rigidbody*> aiBodies;
    for (game::MovingAICar* ai : engine::GameObject::FindObjectsOfType<game::MovingAICar>()) {
        aiBodies.push_back(ai->gameObject()->GetComponent<engine::Rigidbody>());
        for (auto* w : ai->gameObject()->GetComponentsInChildren<engine::WheelCollider>(true))
            w->sidewaysGrip = w->forwardGrip = 0.08f;
    }
    ASSERT_EQ(aiBodies.size(), 50u);
    // Called again before every frame, because contact with the ground would slow the turning
    // down. Entries without a body are skipped.
    const auto spin = [&aiBodies] {
        for (engine::Rigidbody* body : aiBodies)
            if (body) body->SetAngularVelocity(Vector3(0.f, 3.f, 0.f));
    };
    GameObject* player = engine::GameObject::FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    // The player gets up to speed first, so that the handbrake below has something to slide.
    Drive(1.f, 0.f, false, 2.f);
    constexpr float kSeconds = 3.f;
    DriveEffects& shared = Shared();
    // Both counters already contain the run-up, so only the differences from here on are compared
    // with the budget.
    const std::uint64_t givenBefore = shared.aiPuffs();
    const std::uint64_t askedBefore = shared.aiAsked();
    int peak = 0;
    auto& input = engine->Service<engine::InputState>();
    input.SetGamepadButton(engine::GamepadButton::South, true);
    // 3 s at 60 frames a second, about 180 frames.
    for (int f = 0; f < static_cast<int>(kSeconds / kFrame); ++f) {
        spin();
        Frames(1);
        peak = std::max(peak, shared.LiveCount());
    }
    input.SetGamepadButton(engine::GamepadButton::South, false);
    const std::uint64_t given = shared.aiPuffs() - givenBefore;
    const std::uint64_t asked = shared.aiAsked() - askedBefore;
    // Shows that the limit was really under pressure; with little demand the next check would pass
    // even without a budget.
    EXPECT_GT(asked, given * 2) << "expected the sliding cars to ask for far more than the budget";
    // One second's worth is allowed on top of the measured time. With a budget of 100, for
    // example, the limit would be 100 x (3 + 1) = 400 puffs.
    EXPECT_LE(static_cast<float>(given), shared.tuning.aiBudget * (kSeconds + 1.f))
        << "expected at most the budget of puffs per second for all AI cars together, found " << given << " in "
        << kSeconds << " s";
    EXPECT_LE(peak, shared.Capacity());
    const std::vector<int> playerPuffs = Puffs(Effects(player));
    EXPECT_GT(playerPuffs[2] + playerPuffs[3], 10)
        << "expected the player's rear tyres to smoke whatever the traffic does: " << Show(playerPuffs);
}

// Damages a copy of the data in five places, starts the level from it, and checks both the smoke
// and the log lines. Each fault has to be reported separately and must not spoil the rest of the
// file.
TEST_F(WheelEffectsTest, ADamagedEffectsFileStillSmokesAndNamesWhatItDidNotTake) {
    testing_support::TempDir assets;
    // Copies the plain files only, so the game finds its other data in the temporary folder and
    // the originals stay untouched.
    for (const auto& entry : std::filesystem::directory_iterator(game::AssetsDir()))
        if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), assets.path() / entry.path().filename());
    nlohmann::json doc;
    std::ifstream(game::AssetsDir() / "effects.json") >> doc;
    // The edits cover different kinds of damage: a number too large, text for a number, text for a
    // list, a list for an object and a number below the range.
    doc["tyreSmoke"]["pool"] = 1e30;
    doc["tyreSmoke"]["lifetime"] = "long";
    doc["surfaces"]["road"] = "grey";
    doc["splash"] = nlohmann::json::array({1, 2});
    doc["aiBudget"] = -5;
    std::ofstream(assets.path() / "effects.json") << doc.dump(1);
    // Reads the game's data from the damaged copy, listening to the log, until the test ends however it ends.
    struct DamagedAssets {
        std::vector<std::string> said;
        int listener = 0;
        explicit DamagedAssets(const std::filesystem::path& dir) {
            setenv("HERODRIVE_ASSETS", dir.c_str(), 1);
            // Drops the data already loaded, so the next read goes to the folder just set. It has
            // to follow the change of the variable.
            game::ForgetDesignData();
            // The listener writes into this object, so it must be removed before the object goes
            // away; the destructor does that first.
            listener = engine::AddLogListener([this](std::string_view tag, std::string_view message) {
                if (tag == "data") said.emplace_back(message);
            });
        }
        ~DamagedAssets() {
            engine::RemoveLogListener(listener);
            // The variable is cleared before the data is dropped, so that later tests load the
            // normal files again.
            unsetenv("HERODRIVE_ASSETS");
            game::ForgetDesignData();
        }
    } damaged(assets.path());

    StartCareerLevel();
    Drive(1.f, 0.f, false, 2.f);
    Drive(0.f, 0.f, true, 0.6f);
    const int smoke = Shared().smoke()->particleCount();
    const int pool = Shared().smoke()->maxParticles;
    const std::vector<std::string>& said = damaged.said;

    // The AI budget ends up as 0 here, but it limits only the AI cars, so the player's tyres must
    // still smoke.
    EXPECT_GT(smoke, 0) << "expected smoke under the handbrake with the damaged file";
    // 1e30 is pulled back to the upper bound of 4000, so the damaged number cannot ask for a huge
    // pool.
    EXPECT_EQ(pool, 4000) << "expected the pool kept to the largest the game builds";
    const auto saidWith = [&said](const std::string& part) {
        return std::any_of(said.begin(), said.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    // Numbers out of range name the value used instead, the nearest bound: 4000 for 1e30 and 0 for
    // -5. Wrong types name what was expected. The texts are matched as parts of a line, so a
    // change of wording in the loader has to be made here too.
    for (const char* expected : {
             "effects.json: tyreSmoke/pool: 1e+30 is outside 0 … 4000; using 4000",
             "effects.json: tyreSmoke/lifetime: expected a number",
             "effects.json: surfaces/road: expected a list of three numbers",
             "effects.json: splash: expected an object",
             "effects.json: aiBudget: -5 is outside 0 … 1000; using 0",
         })
        EXPECT_TRUE(saidWith(expected)) << "expected a line with: " << expected << "\nsaid:\n"
                                        << testing::PrintToString(said);
}

} // namespace
