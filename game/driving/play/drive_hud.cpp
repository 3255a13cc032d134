/*
 * Copies the drive's state from InGameManager into the screen texts and changes nothing in the
 * manager. LateUpdate compares each value with the last one shown and builds a string only on a
 * difference. The shown values start at -1, which no speed or time can equal, so the first pass
 * writes them.
 */
#include "game/driving/play/drive_hud.h"

#include "engine/core/game_object.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/driving/play/in_game_manager.h"
#include "game/driving/play/level_data.h"

#include <cmath>
#include <cstdio>

namespace game {

std::string DriveHud::MinutesSeconds(float secondsLeft) {
    // Rounding up keeps "0:01" on screen until the time is really gone, and 89.2 reads "1:30". The
    // cap gives at most "5999:59", which fits the buffer.
    const int whole = secondsLeft > 0.f ? static_cast<int>(std::ceil(std::fmin(secondsLeft, 359999.f))) : 0;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d:%02d", whole / 60, whole % 60);
    return buffer;
}

void DriveHud::LateUpdate() {
    InGameManager* manager = InGameManager::instance->get();
    if (!manager) return;
    if (engine::Text* text = speedText.get()) {
        int speed = 0;
        if (engine::GameObject* car = manager->myPlayerCar.get())
            if (auto* vehicle = car->GetComponent<engine::VehicleController>())
                speed = static_cast<int>(std::lround(std::fabs(vehicle->speedKmh())));
        if (speed != shownSpeed_) {
            shownSpeed_ = speed;
            text->text = std::to_string(speed);
        }
    }
    LevelData* level = manager->myLevelData.get();
    const int total = level ? static_cast<int>(level->checkpoints.size()) : 0;
    if (engine::GameObject* bg = checkpointBg.get()) {
        // The count follows the level timer's panel, so it hides whenever that panel does.
        const bool show = total > 0 && manager->levelTimerBg.get() && manager->levelTimerBg->activeSelf();
        if (bg->activeSelf() != show) bg->SetActive(show);
    }
    if (engine::Text* text = checkpointText.get(); text && level) {
        const int passed = level->checkpointCount;
        if (passed != shownPassed_ || total != shownTotal_) {
            shownPassed_ = passed;
            shownTotal_ = total;
            text->text = std::to_string(passed) + "/" + std::to_string(total);
        }
    }
    if (engine::Text* text = timeLeftText.get()) {
        // Rounded up just as MinutesSeconds does, so the text is rewritten exactly when it would
        // read differently.
        const int seconds = manager->seconds > 0.f ? static_cast<int>(std::ceil(manager->seconds)) : 0;
        if (seconds != shownSeconds_) {
            shownSeconds_ = seconds;
            text->text = MinutesSeconds(manager->seconds);
        }
    }
}

} // namespace game
