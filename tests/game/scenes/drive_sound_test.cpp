// What a player hears on a career course, rendered offline through the engine's mixer for a short
// drive: pull away, run at speed, pull the handbrake into a turn, roll out, drive into a barrier,
// press a button on the screen. The engine is heard the whole way, the tyres squeal under the
// handbrake and only then, the barrier bangs, the button clicks, the mix stays within a level range
// and never clips.
#include "tooling/ui/ui_test_driver.h"

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/driving/play/crash_sound.h"
#include "game/driving/play/vehicle_sounds.h"
#include "game/menus/mode_select_manager.h"
#include "game/state/sound_manager.h"
#include "tests/game/scenes/gameplay_test_support.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr float kFrame = 1.f / 60.f;
constexpr int kFramesPerStep = kRate / 60;

struct Phase {
    const char* name;
    float seconds, gas, steer;
    bool handbrake;
    std::function<void()> atStart = {}; // what the player or the course does as the phase begins
};

// Loudness of one stretch of the drive.
struct Level {
    std::string phase;
    double rms = 0.0;          // of full scale
    int peak = 0;              // absolute sample value
    double loudestFrame = 0.0; // rms of the loudest frame's samples, of full scale
    float squeal = 0.f;
    bool squealPlaying = false;
    unsigned crashes = 0; // bangs of the crash sound that began in the phase
    unsigned clicks = 0;  // button clicks that began in the phase
};

class DriveSound : public testing_support::EngineTest {
protected:
    std::vector<Level> Drive(const std::vector<Phase>& phases) {
        gameplay_test::StartGamePlay(*engine, static_cast<int>(game::ModeSelectManager::ModeType::Levels), 1);
        engine::VehicleSettings::Instance().controllerType = engine::ControllerType::gamepad;
        auto& input = engine->Service<engine::InputState>();
        input.SetGamepadConnected(true);
        engine::AudioMixer mixer(kRate, kFramesPerStep);
        std::vector<std::int16_t> block(static_cast<std::size_t>(kFramesPerStep) * 2);
        std::vector<Level> levels;
        for (const Phase& p : phases) {
            input.SetGamepadAxis(engine::GamepadAxis::TriggerRight, p.gas);
            input.SetGamepadAxis(engine::GamepadAxis::LeftX, p.steer);
            input.SetGamepadButton(engine::GamepadButton::South, p.handbrake);
            const unsigned crashesBefore = CrashPlays(), clicksBefore = ClickPlays();
            if (p.atStart) p.atStart();
            Level level;
            level.phase = p.name;
            double sum = 0.0;
            long count = 0;
            for (int f = 0; f < static_cast<int>(std::lround(p.seconds / kFrame)); ++f) {
                engine->Step(kFrame);
                engine::Vector3 ear(0.f), right(1.f, 0.f, 0.f);
                if (engine::Camera* camera = engine::Camera::active()) {
                    ear = camera->transform()->position();
                    right = camera->transform()->right();
                }
                mixer.Update(engine->Service<engine::AudioSystem>(), ear, right);
                mixer.Mix(block.data(), kFramesPerStep);
                double frameSum = 0.0;
                for (std::int16_t s : block) {
                    frameSum += static_cast<double>(s) * s;
                    level.peak = std::max(level.peak, std::abs(static_cast<int>(s)));
                }
                sum += frameSum;
                level.loudestFrame =
                    std::max(level.loudestFrame, std::sqrt(frameSum / static_cast<double>(block.size())) / 32768.0);
                count += static_cast<long>(block.size());
                if (auto* sounds = Sounds()) {
                    level.squeal = std::max(level.squeal, sounds->squeal());
                    level.squealPlaying |= sounds->squealSource() && sounds->squealSource()->isPlaying();
                }
            }
            level.rms = count ? std::sqrt(sum / static_cast<double>(count)) / 32768.0 : 0.0;
            level.crashes = CrashPlays() - crashesBefore;
            level.clicks = ClickPlays() - clicksBefore;
            levels.push_back(level);
        }
        input.SetGamepadButton(engine::GamepadButton::South, false);
        gameplay_test::ReleasePad(*engine);
        return levels;
    }
    static game::VehicleSounds* Sounds() {
        return gameplay_test::PlayerVehicle().gameObject()->GetComponent<game::VehicleSounds>();
    }
    static unsigned CrashPlays() {
        auto* crash = gameplay_test::PlayerVehicle().gameObject()->GetComponent<game::CrashSound>();
        return crash && crash->source() ? crash->source()->playCount() : 0u;
    }
    static unsigned ClickPlays() {
        game::SoundManager* manager = game::SoundManager::instance->get();
        return manager && manager->Sound_Button ? manager->Sound_Button->playCount() : 0u;
    }
    // A concrete barrier across the vehicle's way, `ahead` units in front of it.
    static void BarrierAhead(float ahead) {
        engine::Transform* car = gameplay_test::PlayerVehicle().transform();
        engine::Vector3 forward = car->forward();
        forward.y = 0.f;
        forward = glm::normalize(forward);
        engine::GameObject* barrier = engine::GameObject::Create("Barrier");
        barrier->transform()->SetPosition(car->position() + forward * ahead);
        barrier->transform()->SetRotation(car->rotation());
        auto* box = barrier->AddComponent<engine::BoxCollider>();
        box->size = engine::Vector3(8.f, 3.f, 1.f);
        box->center = engine::Vector3(0.f, 0.5f, 0.f);
    }
};

TEST_F(DriveSound, EngineTyresCrashAndClickAreHeardAtBalancedLevelsWithoutClipping) {
    const std::vector<Level> levels = Drive({
        {"pull away", 1.5f, 1.f, 0.f, false},
        {"at speed", 1.5f, 1.f, 0.f, false},
        {"handbrake turn", 1.2f, 0.f, -1.f, true},
        {"roll out", 1.f, 0.f, 0.f, false},
        {"up to speed again", 1.5f, 1.f, 0.f, false},
        {"into a barrier", 1.f, 1.f, 0.f, false, [] { BarrierAhead(12.f); }},
        {"standing at the barrier", 1.f, 0.f, 0.f, false},
        {"button pressed", 0.5f, 0.f, 0.f, false,
         [this] {
             const engine::TapOutcome tap = engine::UiTestDriver::Tap(*engine, "CameraBtn");
             EXPECT_TRUE(tap.ok) << tap.error;
         }},
    });
    ASSERT_EQ(levels.size(), 8u);
    std::string table;
    for (const Level& l : levels)
        table += l.phase + ": rms " + std::to_string(l.rms) + " peak " + std::to_string(l.peak) + " loudest frame " +
                 std::to_string(l.loudestFrame) + " squeal " + std::to_string(l.squeal) + " crashes " +
                 std::to_string(l.crashes) + " clicks " + std::to_string(l.clicks) + "\n";
    auto* crash = gameplay_test::PlayerVehicle().gameObject()->GetComponent<game::CrashSound>();
    ASSERT_NE(crash, nullptr);
    table += "the bang: speed change " + std::to_string(crash->lastHitSpeed()) + ", volume " +
             std::to_string(crash->source()->volume) + "\n";
    for (const Level& l : levels) {
        // Heard, but with headroom: well clear of full scale and never at it.
        EXPECT_GT(l.rms, 0.02) << "expected the drive to be heard\n" << table;
        EXPECT_LT(l.rms, 0.4) << "expected headroom in the mix\n" << table;
        EXPECT_LT(l.peak, 32000) << "expected no clipping\n" << table;
    }
    EXPECT_FALSE(levels[0].squealPlaying) << "expected quiet tyres pulling away straight\n" << table;
    EXPECT_TRUE(levels[2].squealPlaying) << "expected the tyres to squeal under the handbrake\n" << table;
    EXPECT_GT(levels[2].squeal, 0.25f) << table;
    // The squeal adds to the engine: the handbrake turn is the loudest stretch of the drive.
    EXPECT_GT(levels[2].rms, levels[1].rms) << table;

    const Level& atSpeed = levels[1];
    const Level& barrier = levels[5];
    const Level& standing = levels[6];
    const Level& button = levels[7];
    for (const Level& l : levels)
        if (&l != &barrier) {
            EXPECT_EQ(l.crashes, 0u) << "expected no crash in " << l.phase << "\n" << table;
        }
    EXPECT_EQ(barrier.crashes, 1u) << "expected one bang at the barrier\n" << table;
    EXPECT_GE(crash->source()->volume, crash->loudest * 0.9f) << "expected a hard hit, heard at its loudest\n" << table;
    // Each stands out over the engine in the frames where it sounds.
    EXPECT_GT(barrier.loudestFrame, atSpeed.loudestFrame * 1.3) << "expected the bang over the engine\n" << table;
    EXPECT_EQ(button.clicks, 1u) << "expected the button's click\n" << table;
    EXPECT_GT(button.loudestFrame, standing.loudestFrame * 1.2) << "expected the click over the engine\n" << table;
}

} // namespace
