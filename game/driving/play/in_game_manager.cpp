/*
 * Runs a drive from scene start to the loading of the next scene. Start picks the vehicle and
 * level for career and special-event drives and starts the level countdown; free roam begins its
 * own countdown when the mission page is closed. Update advances whichever of the three clocks has
 * its flag set: level time, free-roam time or the fail popup. A fail passes through
 * EnablePrelevelFail, which stops the level clock, and PreLevelFailSuccessEvent resumes the drive.
 * Vehicle moves hold the body kinematic and release it later through Invoke.
 */
#include "game/driving/play/in_game_manager.h"

#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/store/prefs.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/driving/cameras/chase_camera_control.h"
#include "game/driving/play/drive_text.h"
#include "game/driving/play/enable_superheroes.h"
#include "game/driving/play/level_data.h"
#include "game/driving/play/spawnpoint_container.h"
#include "game/garage/upgrade_manager.h"
#include "game/menus/mode_select_manager.h"
#include "game/publisher/varn_configs.h"
#include "game/state/game_enums_manager.h"
#include "game/state/sound_manager.h"

#include <algorithm>

namespace game {

using engine::GameObject;
using engine::SceneManager;
using Mode = ModeSelectManager::ModeType;

engine::AppStatic<engine::Ref<InGameManager>> InGameManager::instance;
engine::AppStatic<std::int32_t> InGameManager::FinalScore(0);

namespace {
constexpr float kExtraChanceSeconds = 30.f;
constexpr float kPreLfDrainPerSecond = 0.13f;
constexpr float kPreLfCountdown = 5.f;

// An empty reference is skipped, so callers can pass objects that a scene does not have.
void Show(const engine::Ref<GameObject>& object, bool on) {
    if (auto* o = object.get()) o->SetActive(on);
}
void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    // The read-outs change about once a second; an unchanged text is left alone for the renderer.
    if (auto* t = text.get())
        if (t->text != value) t->text = value;
}
} // namespace

int InGameManager::IngameSessions() { return engine::Prefs::GetInt(Keys::ingamesessions, 0); }
void InGameManager::SetIngameSessions(int sessions) { engine::Prefs::SetInt(Keys::ingamesessions, sessions); }

void InGameManager::Awake() { instance = engine::Ref<InGameManager>(this); }

void InGameManager::Start() {
    if (SoundManager* sound = SoundManager::instance->get()) {
        sound->StopAll();
        sound->PlaySound(sound->Sound_InGameBG.get());
    }
    const Mode mode = ModeSelectManager::modetype;
    if (mode == Mode::Levels || mode == Mode::specialEvent) {
        const int car = UpgradeManager::carIndex;
        // An index outside the list leaves myPlayerCar as it was set before.
        if (car >= 0 && car < static_cast<int>(inGameCars.size()))
            myPlayerCar = inGameCars[static_cast<std::size_t>(car)];
        Show(myPlayerCar, true);
        int k = 0;
        if (mode == Mode::specialEvent) {
            // The upper bound is exclusive, so k is 10 to 14 as a list index; specialEventLevel_
            // keeps the matching level number, 11 to 15, for PlayedLevelNumber.
            k = engine::Random::Range(10, 15); // career levels 11 to 15
            specialEventLevel_ = k + 1;
        } else {
            // currentLevelNumber counts from 1 and the list from 0, hence the minus one;
            // levelNumber is used as an index unchanged.
            k = isTesting ? levelNumber : GameEnumsManager::currentLevelNumber - 1;
        }
        if (k >= 0 && k < static_cast<int>(gameLevels.size()))
            currentLevelObj = gameLevels[static_cast<std::size_t>(k)];
        Show(currentLevelObj, true);
        Show(levelsBase, true);

        Show(chaseCamera, true);
        Show(controlsCanvas, true);
        Show(levelTimerBg, true);
        if (auto* level = currentLevelObj.get()) myLevelData = level->GetComponent<LevelData>();
        // A level without LevelData keeps the totalTime already set on the manager.
        if (auto* data = myLevelData.get()) totalTime = data->levelTime;
        isStartLevelTimer = true;
        // Must come after myPlayerCar is chosen, because the wheel callback is attached to that
        // vehicle.
        if (mode == Mode::Levels) WatchWheelsForResetButton();
    }
    if (VARNConfigs* hub = VARNConfigs::instance->get()) hub->RunActions(VARNConfigs::Pagetype::playarea, 1, 0);
}

void InGameManager::Update() {
    const float dt = engine::Time::deltaTime();
    if (isTimerStart) FreeRoamCountdownStep(dt);
    if (isStartLevelTimer) LevelCountdownStep(dt);
    // Runs last, so a popup opened by the level countdown starts draining in the same frame.
    if (isPreLf) PreLevelFailStep(dt);
}

void InGameManager::LevelCountdownStep(float dt) {
    totalTime -= dt;
    Write(levelTimerText, drive_text::LevelTimer(totalTime));
    if (totalTime > 0.f) return;
    // Levels 1 and 2 end at once when time runs out; later ones are offered the popup.
    if (LevelWithoutExtraChance()) {
        isStartLevelTimer = false; // the drive is over; the fail page takes over at the end of the frame
        SceneManager::LoadScene("LevelFail");
        return;
    }
    // Marks the fail as a time-out before the popup opens, so that PreLevelFailSuccessEvent leaves
    // the vehicle in place and sets the time afresh.
    addTimer = true;
    EnablePrelevelFail();
}

int InGameManager::PlayedLevelNumber() const {
    // A special event plays a drawn late level, whatever career level the menus last chose.
    if (ModeSelectManager::modetype.get() == Mode::specialEvent && specialEventLevel_ > 0) return specialEventLevel_;
    return GameEnumsManager::currentLevelNumber;
}

bool InGameManager::LevelWithoutExtraChance() const {
    const int level = PlayedLevelNumber();
    return level == 1 || level == 2;
}

void InGameManager::EnablePrelevelFail() {
    // One fall can cross two fail zones (a drop into water): while the popup is up, it is one fail.
    if (isPreLf) return;
    // The first two fails open the popup and the third loads LevelFail directly. The check above
    // keeps repeated calls during one popup from using up these chances.
    preLfCount += 1;
    if (preLfCount >= 3) {
        SceneManager::LoadScene("LevelFail");
        return;
    }
    Show(preLevelFail, true);
    isPreLf = true;
    isStartLevelTimer = false;
}

void InGameManager::PreLevelFailStep(float dt) {
    // The bar's fill is the popup's clock; a scene without the bar still drains.
    float fill = preLfProgressBar ? preLfProgressBar->fillAmount : preLfFill_;
    // The fill alone ends the popup: a full bar lasts 1 / 0.13, about 7.7 s. prelfTimer only feeds
    // the number on screen and stops at 0.
    fill -= kPreLfDrainPerSecond * dt;
    preLfFill_ = fill;
    if (auto* bar = preLfProgressBar.get()) bar->fillAmount = fill;
    prelfTimer = std::max(prelfTimer - dt, 0.f);
    Write(preLFCountdownText, drive_text::WholeNumber(prelfTimer));
    if (fill <= 0.f) {
        isPreLf = false; // drained: one load, not one per remaining frame
        SceneManager::LoadScene("LevelFail");
    }
}

// Resumes the drive after a fail, and also serves the reset button in every mode but free roam.
// The fill and the countdown number are put back to full here, so the next popup starts from the
// beginning.
void InGameManager::PreLevelFailSuccessEvent() {
    isPreLf = false;
    preLfFill_ = 1.f;
    if (auto* bar = preLfProgressBar.get()) bar->fillAmount = 1.f;
    prelfTimer = kPreLfCountdown;
    Show(preLevelFail, false);
    if (addTimer) {
        // Assigned rather than added, because the time has already run to zero or just below;
        // -0.01 becomes exactly 30.
        totalTime = kExtraChanceSeconds; // after a time-out the vehicle stays where it is
    } else {
        GameObject* back = nullptr;
        // Before any checkpoint is recorded, the vehicle goes back to the level's start trigger.
        if (LevelData* data = myLevelData.get())
            back = data->currentCheckpoint ? data->currentCheckpoint.get() : data->levelStartTrigger.get();
        if (back)
            PlaceVehicle(back->transform()->position(), back->transform()->rotation(), 1.f);
        else {
            // With no place to return to, the vehicle is held where it is for a second and then
            // released.
            SetPlayerCarKinematic(true);
            Invoke(&InGameManager::DisablePlayerCarKinematic, 1.f);
        }
        FollowPlayerWithChaseCamera();
        // Here time was still left and is kept: a fall with 12 s to go resumes with 42 s.
        totalTime += kExtraChanceSeconds;
    }
    // A race has no countdown (its finish decides): a reset there must not start a hidden one.
    if (ModeSelectManager::modetype.get() != Mode::multiplayer) isStartLevelTimer = true;
}

void InGameManager::ResetCarBtnClicked() {
    if (ModeSelectManager::modetype.get() == Mode::freeRoam)
        ResetCarInFreeRoam();
    else
        PreLevelFailSuccessEvent();
}

void InGameManager::ResetCarInFreeRoam() {
    SpawnpointContainer* container = nullptr;
    if (auto* theme = myTheme.get()) container = theme->GetComponent<SpawnpointContainer>();
    // Leaves before the vehicle is frozen, since without a container there is no checkpoint to
    // return to.
    if (!container) return;
    myfreeroamData = container->currentFreeRoamCheckpoint;
    // Held even when no checkpoint is set; the vehicle then stays in place until the Invoke below
    // releases it.
    SetPlayerCarKinematic(true);
    if (auto* checkpoint = myfreeroamData.get())
        if (auto* car = myPlayerCar.get()) {
            car->transform()->SetPosition(checkpoint->transform()->position());
            // A fixed world pose, whatever the checkpoint's own rotation.
            car->transform()->SetEulerAngles(engine::Vector3(60.f, 0.f, 0.f));
        }
    Invoke(&InGameManager::DisablePlayerCarKinematic, 0.25f);
}

void InGameManager::FreeRoamCountdownStep(float dt) {
    seconds -= dt;
    Write(timerText, drive_text::FreeRoamTimer(seconds));
    if (seconds <= 0.f) {
        // Cleared so that the countdown stops and the panel is opened once, not on every later
        // frame.
        isTimerStart = false;
        Show(prelevelComplete, true);
    }
}

void InGameManager::EnablePointsText() { Write(scorePointsText, std::to_string(score)); }

void InGameManager::SetSmoothFollowCamera() {
    Show(inGameCamera, false);
    Show(chaseCamera, true);
}

void InGameManager::SetCameraFollowCamera() {
    Show(inGameCamera, true);
    Show(chaseCamera, false);
}

void InGameManager::SetPlayerToCity1SpawnPoint() { SpawnAtRandomPoint(pos1); }
void InGameManager::SetPlayerToCity2SpawnPoint() { SpawnAtRandomPoint(pos2); }
void InGameManager::SetPlayerToSnowSpawnpoint() { SpawnAtRandomPoint(snowPos); }
void InGameManager::SetPlayerToDesertSpawnPoint() { SpawnAtRandomPoint(desertPos); }

// Picks one of the theme's points and stores it in the caller's field, so each destination
// remembers its own last choice. An empty list returns early, because there would be no valid
// index to draw.
void InGameManager::SpawnAtRandomPoint(engine::Ref<GameObject>& remembered) {
    SpawnpointContainer* container = spawnpointcontainer.get();
    if (!container || container->spawnPoints.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(container->spawnPoints.size()));
    remembered = container->spawnPoints[static_cast<std::size_t>(pick)];
    if (auto* point = remembered.get())
        PlaceVehicle(point->transform()->position(), point->transform()->rotation(), 1.f);
    FollowPlayerWithChaseCamera();
}

void InGameManager::PlaceVehicle(const engine::Vector3& position, const engine::Quaternion& rotation,
                                 float holdSeconds) {
    // The body turns kinematic before the move so that forces and gravity do not act on it during
    // the hold. The release is delayed, so callers get control back while the vehicle is still
    // held.
    SetPlayerCarKinematic(true);
    if (auto* car = myPlayerCar.get()) {
        car->transform()->SetPosition(position);
        car->transform()->SetRotation(rotation);
    }
    Invoke(&InGameManager::DisablePlayerCarKinematic, holdSeconds);
}

void InGameManager::SetPlayerCarKinematic(bool kinematic) {
    if (auto* car = myPlayerCar.get())
        if (auto* body = car->GetComponent<engine::Rigidbody>()) body->SetKinematic(kinematic);
}

void InGameManager::DisablePlayerCarKinematic() { SetPlayerCarKinematic(false); }

void InGameManager::FollowPlayerWithChaseCamera() {
    if (ChaseCameraControl* chase = ChaseCameraControl::instance->get()) chase->SetTargetForCamera();
}

// Needed before the random spawn methods and the free-roam reset: they take their points from
// spawnpointcontainer and myTheme, which are set here.
void InGameManager::EnableRandomTheme() {
    if (themes.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(themes.size()));
    myTheme = themes[static_cast<std::size_t>(pick)];
    Show(myTheme, true);
    if (auto* theme = myTheme.get()) spawnpointcontainer = theme->GetComponent<SpawnpointContainer>();
}

void InGameManager::LoadLevelComplete() {
    // FinalScore is static, so it outlives this scene's manager; it must be written before the
    // next scene is requested.
    FinalScore = score;
    SceneManager::LoadScene("LevelComplete");
}

void InGameManager::LoadLCBtnClicked() { SceneManager::LoadScene("LevelComplete"); }

void InGameManager::EnableTimeScale() { engine::Time::SetTimeScale(1.f); }
void InGameManager::DisableTimeScale() { engine::Time::SetTimeScale(0.f); }

void InGameManager::WatchWheelsForResetButton() {
    engine::GameObject* car = myPlayerCar.get();
    auto* vehicle = car ? car->GetComponent<engine::VehicleController>() : nullptr;
    if (!vehicle) return;
    // The callback is stored in the vehicle and may outlast this manager, so it holds a Ref and
    // checks it instead of capturing `this`.
    engine::Ref<InGameManager> self(this);
    vehicle->onWheelAligned = [self](const engine::VehicleWheel&, bool groundHit) {
        if (InGameManager* manager = self.get()) manager->ReportWheelGround(groundHit);
    };
}

void InGameManager::ReportWheelGround(bool onGround) {
    if (ModeSelectManager::modetype.get() != Mode::Levels) return;
    // Reports arrive per wheel, so the button is touched only when its state has to change.
    if (auto* button = levelsResetBtn.get())
        if (button->activeSelf() != onGround) button->SetActive(onGround);
}

// Matches the button by its exact name; an unknown name only makes the click sound.
void InGameManager::OnButtonClickEvent(const std::string& BtnName) {
    SoundManager::Click();
    if (BtnName == "PauseBtn") {
        Show(pausePage, true);
        Invoke(&InGameManager::DisableTimeScale, 0.5f); // the pause page gets half a second to come in
    }
    if (BtnName == "Pause_RetryBtn") {
        // Pausing sets the time scale to 0, and the scale is not tied to a scene, so it is
        // restored before loading.
        EnableTimeScale();
        GameEnumsManager::_SceneToLoad = std::string("LevelFail");
        SceneManager::LoadScene("Loading");
    }
    if (BtnName == "Pause_HomeBtn") {
        EnableTimeScale();
        // The target is stored before the Loading scene is requested.
        GameEnumsManager::_SceneToLoad = std::string("MenuScene");
        SceneManager::LoadScene("Loading");
    }
    if (BtnName == "Pause_CloseBtn") {
        Show(pausePage, false);
        EnableTimeScale();
    }
    if (BtnName == "Mission_CloseBtn") {
        Show(missionPage, false);
        Show(timerBg, true);
        Show(ingameScoreBg, true);
        // Free-roam time starts running here, so reading the mission page costs the player
        // nothing.
        isTimerStart = true;
        Write(targetValText, std::to_string(reachTargetScore));
    }
    if (BtnName == "CharacterBtn") {
        count += 1;
        // Odd presses hide the rider and even ones show it; the tick image below follows the same
        // flag, in the image that belongs to the mode.
        const bool hide = count % 2 == 1;
        if (EnableSuperheroes* riders = EnableSuperheroes::instance->get()) {
            if (hide)
                riders->DisableCharacter();
            else
                riders->EnableCharacter();
        }
        const Mode mode = ModeSelectManager::modetype;
        if (mode == Mode::Levels) Show(levelscharBtnTickImg, !hide);
        if (mode == Mode::freeRoam) Show(freeRoamcharBtnTickImg, !hide);
    }
}

} // namespace game
