// What a player hears on a career course, rendered offline through the engine's mixer for a short
// drive: pull away, run at speed, pull the handbrake into a turn, roll out. The engine is heard the
// whole way, the tyres squeal under the handbrake and only then, the mix stays within a level range
// and never clips.
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/driving/play/vehicle_sounds.h"
#include "game/menus/mode_select_manager.h"
#include "tests/game/scenes/gameplay_test_support.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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
};

// Loudness of one stretch of the drive.
struct Level {
    std::string phase;
    double rms = 0.0; // of full scale
    int peak = 0;     // absolute sample value
    float squeal = 0.f;
    bool squealPlaying = false;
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
                for (std::int16_t s : block) {
                    sum += static_cast<double>(s) * s;
                    level.peak = std::max(level.peak, std::abs(static_cast<int>(s)));
                }
                count += static_cast<long>(block.size());
                if (auto* sounds = Sounds()) {
                    level.squeal = std::max(level.squeal, sounds->squeal());
                    level.squealPlaying |= sounds->squealSource() && sounds->squealSource()->isPlaying();
                }
            }
            level.rms = count ? std::sqrt(sum / static_cast<double>(count)) / 32768.0 : 0.0;
            levels.push_back(level);
        }
        input.SetGamepadButton(engine::GamepadButton::South, false);
        gameplay_test::ReleasePad(*engine);
        return levels;
    }
    static game::VehicleSounds* Sounds() {
        return gameplay_test::PlayerVehicle().gameObject()->GetComponent<game::VehicleSounds>();
    }
};

TEST_F(DriveSound, EngineAndTyresAreHeardAtBalancedLevelsWithoutClipping) {
    const std::vector<Level> levels = Drive({
        {"pull away", 1.5f, 1.f, 0.f, false},
        {"at speed", 1.5f, 1.f, 0.f, false},
        {"handbrake turn", 1.2f, 0.f, -1.f, true},
        {"roll out", 1.f, 0.f, 0.f, false},
    });
    ASSERT_EQ(levels.size(), 4u);
    std::string table;
    for (const Level& l : levels)
        table += l.phase + ": rms " + std::to_string(l.rms) + " peak " + std::to_string(l.peak) + " squeal " +
                 std::to_string(l.squeal) + "\n";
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
}

} // namespace
