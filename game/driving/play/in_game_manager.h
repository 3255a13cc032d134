#pragma once
// InGameManager: the controller of the play scene. It sets the drive up for the chosen mode, runs
// the level countdown with its extra-chance popup, the free-roam countdown and score, resets and
// spawns the player's vehicle, switches the two cameras, pauses, and hands the drive to the
// result pages by scene name (leaving the free-roam score in FinalScore).
#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class LevelData;
class SpawnpointContainer;

class InGameManager : public engine::Component {
public:
    static engine::AppStatic<engine::Ref<InGameManager>> instance;
    // The score handed to the level-complete page; survives scene loads.
    static engine::AppStatic<std::int32_t> FinalScore;
    // The stored play counter ("ingamesessions", default 0).
    static int IngameSessions();
    static void SetIngameSessions(int sessions);

    // Scene references, set by the scene builder.
    std::vector<engine::Ref<engine::GameObject>> inGameCars; // one per garage vehicle slot
    engine::Ref<engine::GameObject> myPlayerCar;
    std::vector<engine::Ref<engine::GameObject>> gameLevels; // career level n at index n - 1
    engine::Ref<engine::GameObject> levelsBase;
    engine::Ref<engine::GameObject> currentLevelObj;
    engine::Ref<LevelData> myLevelData;
    bool isTesting = false;
    std::int32_t levelNumber = 0;
    std::vector<engine::Ref<engine::GameObject>> themes;
    engine::Ref<engine::GameObject> myTheme;
    engine::Ref<SpawnpointContainer> spawnpointcontainer;
    engine::Ref<engine::GameObject> pos1, pos2, snowPos, desertPos;
    engine::Ref<engine::GameObject> myfreeroamData;
    engine::Ref<engine::GameObject> inGameCamera;
    engine::Ref<engine::GameObject> chaseCamera;
    engine::Ref<engine::GameObject> controlsCanvas;

    bool isStartLevelTimer = false;
    float totalTime = 0.f;
    engine::Ref<engine::Text> levelTimerText;
    engine::Ref<engine::GameObject> levelTimerBg;

    bool isTimerStart = false;
    float seconds = 90.f;                // design-time
    std::int32_t reachTargetScore = 500; // design-time
    std::int32_t score = 0;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::GameObject> timerBg;
    engine::Ref<engine::Text> scorePointsText;
    engine::Ref<engine::Text> targetValText;
    engine::Ref<engine::GameObject> ingameScoreBg;
    engine::Ref<engine::GameObject> missionPage;
    engine::Ref<engine::Text> missionSecondsTxt;
    engine::Ref<engine::Text> missionRewardsTxt;
    engine::Ref<engine::GameObject> prelevelComplete;

    engine::Ref<engine::GameObject> preLevelFail;
    engine::Ref<engine::Image> preLfProgressBar;
    engine::Ref<engine::Text> preLFCountdownText;
    bool isPreLf = false;
    float prelfTimer = 5.f;
    std::int32_t preLfCount = 0;
    bool addTimer = false;

    engine::Ref<engine::GameObject> pausePage;
    std::int32_t count = 0;
    engine::Ref<engine::GameObject> freeRoamcharBtnTickImg;
    engine::Ref<engine::GameObject> levelscharBtnTickImg;
    engine::Ref<engine::GameObject> topSet;
    engine::Ref<engine::GameObject> freeRoamResetBtn;
    engine::Ref<engine::GameObject> levelsResetBtn;

    // Becomes the instance.
    void Awake() override;
    // Sets the drive up for the game mode: vehicle, level, chase camera, controls and timer.
    void Start() override;
    // Free-roam countdown, level countdown, extra-chance popup, in that order.
    void Update() override;

    // Every button of the in-level interface, told apart by its object name.
    void OnButtonClickEvent(const std::string& BtnName);
    void ResetCarBtnClicked();
    void LoadLevelComplete();
    void LoadLCBtnClicked();
    void EnableTimeScale();
    void DisableTimeScale();
    void EnableRandomTheme();

    void IncrementScore(std::int32_t points) { score += points; }
    void EnablePointsText();
    void EnablePrelevelFail();
    void PreLevelFailSuccessEvent();
    void SetSmoothFollowCamera();
    void SetCameraFollowCamera();
    void SetPlayerToCity1SpawnPoint();
    void SetPlayerToCity2SpawnPoint();
    void SetPlayerToSnowSpawnpoint();
    void SetPlayerToDesertSpawnPoint();
    void DisablePlayerCarKinematic();
    void ResetCarInFreeRoam();

    // The per-wheel ground report of the career vehicle: the last wheel tested in a frame decides
    // whether the career reset button shows.
    void ReportWheelGround(bool onGround);

    // The career level number the drive plays: currentLevelNumber, or in a special event the
    // drawn level (11 to 15).
    int PlayedLevelNumber() const;
    // The first two career levels end at once on a time-out or a fall: no extra chance.
    bool LevelWithoutExtraChance() const;

private:
    // Career drives: the player vehicle's per-wheel ground reports drive the reset button.
    void WatchWheelsForResetButton();
    void LevelCountdownStep(float dt);
    void FreeRoamCountdownStep(float dt);
    void PreLevelFailStep(float dt);
    void SpawnAtRandomPoint(engine::Ref<engine::GameObject>& remembered);
    // Holds the vehicle still, puts it at the pose, and lets it go after `holdSeconds`.
    void PlaceVehicle(const engine::Vector3& position, const engine::Quaternion& rotation, float holdSeconds);
    void SetPlayerCarKinematic(bool kinematic);
    void FollowPlayerWithChaseCamera();

    float preLfFill_ = 1.f;
    int specialEventLevel_ = 0; // the drawn level of a special event, 0 otherwise
};

} // namespace game
