/*
 * Builds the play scene's 2D interface in code: one canvas for the touch controls and one for the
 * read-outs and popups. BuildPlayPages is the entry point; it runs the builders in turn, and they
 * store what they create in the InGameManager's fields, so that object is the link between
 * interface and game. Presses come back through listeners that hold a Ref to their target and test
 * it at press time. BuildControls has to run first, because the choice between the free-roam and
 * career buttons uses fields it fills. Popup pages are built complete and left inactive.
 */
#include "game/scenes/gameplay_pages.h"

#include "engine/core/game_object.h"
#include "engine/vehicle/touch_button.h"
#include "engine/vehicle/touch_steering_wheel.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/driving/controls/mobile_buttons.h"
#include "game/driving/play/drive_hud.h"
#include "game/driving/play/in_game_manager.h"
#include "game/menus/mode_select_manager.h"
#include "game/rewards/rewarded_ads.h"
#include "game/scenes/free_roam_result_popup.h"
#include "game/state/sound_manager.h"
#include "game/ui/ui_builders.h"
#include "game/ui_anim/tween_ui_members.h"

#include <string>

namespace game::play {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;

namespace {

// The fourth number is opacity: panels let a little of the scene through, and the dim layer behind
// a popup is black at 60 percent.
const Color kPanel{0.05f, 0.08f, 0.15f, 0.85f};
const Color kDim{0.f, 0.f, 0.f, 0.6f};
const Color kGreen{0.2f, 0.75f, 0.3f, 1.f};
const Color kRed{0.85f, 0.2f, 0.15f, 1.f};
const Color kBlue{0.2f, 0.45f, 0.9f, 1.f};
const Color kGrey{0.35f, 0.38f, 0.45f, 0.9f};

// A button whose press goes to the controller's one handler under the button's own name.
engine::Button* RoutedButton(GameObject* parent, InGameManager& manager, const std::string& name,
                             const std::string& label, Vector2 position, Vector2 size, Color color) {
    // The name does two jobs: it names the object and it is the key that OnButtonClickEvent
    // receives. Renaming a button here therefore also changes what the handler is given, while the
    // label can change freely.
    engine::Button* button = ui::MakeButton(parent, name, label, position, size, color);
    Ref<InGameManager> target(&manager);
    // Both captures are copies. The callers pass string literals, so the name parameter refers to
    // a temporary that is gone long before the first press.
    button->onClick.AddListener([target, name] {
        if (InGameManager* m = target.get()) m->OnButtonClickEvent(name);
    });
    return button;
}

// A button bound to one operation of the controller.
template <class F>
engine::Button* BoundButton(GameObject* parent, InGameManager& manager, const std::string& name,
                            const std::string& label, Vector2 position, Vector2 size, Color color, F operation) {
    // Works like RoutedButton, but the listener stores the operation itself, so the press skips
    // the name handler. The operation receives the live controller as its argument and needs no
    // capture of its own.
    engine::Button* button = ui::MakeButton(parent, name, label, position, size, color);
    Ref<InGameManager> target(&manager);
    button->onClick.AddListener([target, operation] {
        if (InGameManager* m = target.get()) operation(*m);
    });
    return button;
}

// A pedal or button the driving panel reads while a finger holds it.
engine::TouchButton* Pedal(GameObject* parent, const std::string& name, const std::string& label, Vector2 position,
                           Vector2 size, Color color) {
    // A pedal is an image with a TouchButton and no click listener, since its state is read while
    // it is held. The label's font size is 30 percent of the height: the 260 high gas pedal gets
    // 78, a 140 high button gets 42.
    engine::Image* image = ui::MakeImage(parent, name, position, size, color, "button");
    ui::MakeText(image->gameObject(), "Text", label, Vector2(0.f), size, static_cast<int>(size.y * 0.3f));
    return image->gameObject()->AddComponent<engine::TouchButton>();
}

// A button bound to one operation of the driving panel.
template <class F>
void PanelButton(GameObject* parent, MobileButtons& panel, const std::string& name, const std::string& label,
                 Vector2 position, Vector2 size, F operation) {
    engine::Button* button = ui::MakeButton(parent, name, label, position, size, kGrey);
    Ref<MobileButtons> target(&panel);
    button->onClick.AddListener([target, operation] {
        if (MobileButtons* p = target.get()) {
            // The click sound is played here because these presses go straight to the panel and
            // not through the controller. It sits inside the check, so a press after the panel is
            // gone does nothing at all.
            SoundManager::Click();
            operation(*p);
        }
    });
}

void BuildControls(InGameManager& m) {
    // Positions are offsets from the centre of a 1920 by 1080 page, with y pointing up. The gas
    // pedal at (780, -330), 200 by 260 in size, covers x 680 to 880 and y -460 to -200, which
    // leaves 40 units to the brake, whose right edge is at 640.
    GameObject* canvas = ui::MakeCanvas("ControlsCanvas", 1);
    auto* tween = canvas->AddComponent<InGame_TweenUI>();
    auto* panel = canvas->AddComponent<MobileButtons>();
    // Pedals and steering: the steering-style layouts move and hide them (left, right, wheel, brake).
    panel->gasButton = Pedal(canvas, "GasBtn", "GAS", Vector2(780.f, -330.f), Vector2(200.f, 260.f), kGreen);
    panel->brakeButton = Pedal(canvas, "BrakeBtn", "BRAKE", Vector2(540.f, -360.f), Vector2(200.f, 200.f), kRed);
    panel->leftButton = Pedal(canvas, "LeftBtn", "<", Vector2(-800.f, -360.f), Vector2(200.f, 200.f), kGrey);
    panel->rightButton = Pedal(canvas, "RightBtn", ">", Vector2(-560.f, -360.f), Vector2(200.f, 200.f), kGrey);
    engine::Image* wheel =
        ui::MakeImage(canvas, "SteeringWheel", Vector2(-680.f, -300.f), Vector2(320.f, 320.f), kGrey, "wheel");
    panel->steeringWheel = wheel->gameObject()->AddComponent<engine::TouchSteeringWheel>();
    // The wheel covers x -840 to -520 and so overlaps both arrow buttons (-900 to -700 and -660 to
    // -460). It starts inactive so that the two ways of steering do not lie on top of each other.
    wheel->gameObject()->SetActive(false);
    panel->handbrakeButton = Pedal(canvas, "HandbrakeBtn", "HB", Vector2(540.f, -140.f), Vector2(160.f, 140.f), kGrey);
    panel->NOSButton = Pedal(canvas, "NOSBtn", "NOS", Vector2(780.f, -90.f), Vector2(160.f, 140.f), kBlue);
    engine::Image* gear =
        ui::MakeImage(canvas, "GearBtn", Vector2(320.f, -400.f), Vector2(120.f, 120.f), kGrey, "button");
    ui::MakeText(gear->gameObject(), "Text", "D", Vector2(0.f), Vector2(120.f, 120.f), 54);
    // Unlike the pedals, the gear is handed over as a plain object with a child called "Text" that
    // starts as "D".
    panel->gearButton = gear->gameObject();
    // Steering styles: arrows, tilt, wheel.
    PanelButton(canvas, *panel, "ArrowsStyleBtn", "ARROWS", Vector2(-800.f, 440.f), Vector2(180.f, 80.f),
                [](MobileButtons& p) { p.ChangeController(0); });
    // The number given to ChangeController is the style's place in this row: 0 arrows, 1 tilt, 2
    // wheel. Reordering the buttons must not change these numbers.
    PanelButton(canvas, *panel, "TiltStyleBtn", "TILT", Vector2(-600.f, 440.f), Vector2(180.f, 80.f),
                [](MobileButtons& p) { p.ChangeController(1); });
    PanelButton(canvas, *panel, "WheelStyleBtn", "WHEEL", Vector2(-400.f, 440.f), Vector2(180.f, 80.f),
                [](MobileButtons& p) { p.ChangeController(2); });
    // The follow camera's view presets and the chase camera's modes.
    // One row above the pedals, clear of NOS: the preset number sits on the CAM button as a badge.
    PanelButton(canvas, *panel, "CameraBtn", "CAM", Vector2(590.f, 170.f), Vector2(130.f, 100.f),
                [](MobileButtons& p) { p.CameraChange(); });
    // PanelButton returns nothing, so the button just made is fetched by name. The string must
    // match the one in the call above, or the badge and its number have no parent to hang on.
    GameObject* camera = GameObject::Find("CameraBtn");
    // The badge spans x 30 to 74 and y 16 to 60 on a button that ends at 65 and 50, so it sticks
    // out a little at the top right corner. With raycastTarget off it does not catch presses meant
    // for the button under it.
    ui::MakeImage(camera, "NumberBadge", Vector2(52.f, 38.f), Vector2(44.f, 44.f), kBlue, "ui/button_round")
        ->raycastTarget = false;
    ui::MakeText(camera, "NumberText", "1", Vector2(52.f, 38.f), Vector2(44.f, 44.f), 30);
    PanelButton(canvas, *panel, "ChaseCamBtn", "VIEW", Vector2(735.f, 170.f), Vector2(130.f, 100.f),
                [](MobileButtons& p) { p.ChangeCamera(); });
    PanelButton(canvas, *panel, "NormalCamBtn", "BACK", Vector2(880.f, 170.f), Vector2(130.f, 100.f),
                [](MobileButtons& p) { p.NormalCamera(); });

    RoutedButton(canvas, m, "PauseBtn", "II", Vector2(880.f, 460.f), Vector2(120.f, 120.f), kGrey);
    engine::Button* character =
        RoutedButton(canvas, m, "CharacterBtn", "HERO", Vector2(680.f, 460.f), Vector2(200.f, 120.f), kBlue);
    // The tick of the character button: one for free roam, one for the career; the mode shows one.
    m.levelscharBtnTickImg = ui::MakeImage(character->gameObject(), "LevelsCharTick", Vector2(80.f, 40.f),
                                           Vector2(40.f, 40.f), kGreen, "tick")
                                 ->gameObject();
    // Both ticks share one position and size, as do the two reset buttons below. Exactly one of
    // each pair may be active, which BuildPlayPages settles once this function has returned.
    m.freeRoamcharBtnTickImg = ui::MakeImage(character->gameObject(), "FreeRoamCharTick", Vector2(80.f, 40.f),
                                             Vector2(40.f, 40.f), kGreen, "tick")
                                   ->gameObject();
    // The two reset buttons call the same operation. They are separate objects because the
    // controller keeps one field per mode and can switch them independently.
    m.levelsResetBtn = BoundButton(canvas, m, "LevelsResetBtn", "RESET", Vector2(460.f, 460.f), Vector2(200.f, 120.f),
                                   kGrey, [](InGameManager& g) { g.ResetCarBtnClicked(); })
                           ->gameObject();
    m.freeRoamResetBtn = BoundButton(canvas, m, "FreeRoamResetBtn", "RESET", Vector2(460.f, 460.f),
                                     Vector2(200.f, 120.f), kGrey, [](InGameManager& g) { g.ResetCarBtnClicked(); })
                             ->gameObject();
    // The top strip that the ramp hides while the camera climbs.
    m.topSet = ui::MakeElement(canvas, "TopSet", Vector2(0.f, 470.f), Vector2(600.f, 100.f));
    // The strip is registered with the canvas's tween as well as with the controller, so both work
    // on the same object.
    tween->ScaleObj.emplace_back(m.topSet);
    m.controlsCanvas = canvas;
}

// Builds the read-outs. The level timer covers x -150 to 150, while the free-roam panels cover
// -260 to -20 and 10 to 330, so the career set and the free-roam set would overlap if shown
// together. All of them start inactive; only the speedometer stays on.
void BuildTimers(InGameManager& m, GameObject* hud) {
    engine::Image* levelBg = ui::MakeImage(hud, "LevelTimerBg", Vector2(0.f, 470.f), Vector2(300.f, 100.f), kPanel);
    m.levelTimerText =
        ui::MakeText(levelBg->gameObject(), "LevelTimerText", "00:00", Vector2(0.f), Vector2(300.f, 100.f), 64);
    m.levelTimerBg = levelBg->gameObject();
    m.levelTimerBg->SetActive(false);

    // Free roam: the time left and the score against the target, each under a caption. The
    // controller's own timer text keeps the rule's "00:<seconds>" form but is drawn clear; players
    // read the same countdown as minutes and seconds beside it.
    engine::Image* timerBg = ui::MakeImage(hud, "TimerBg", Vector2(-140.f, 470.f), Vector2(240.f, 100.f), kPanel);
    ui::MakeText(timerBg->gameObject(), "TimeCaption", "TIME LEFT", Vector2(0.f, 32.f), Vector2(240.f, 30.f), 22);
    m.timerText = ui::MakeText(timerBg->gameObject(), "TimerText", "00:0", Vector2(0.f, -12.f), Vector2(240.f, 70.f),
                               52, Color(1.f, 1.f, 1.f, 0.f));
    // This visible text has the same place and size as the clear one above. The pointer is kept
    // until the end of the function, because the DriveHud that receives it is added further down.
    engine::Text* timeLeft =
        ui::MakeText(timerBg->gameObject(), "TimeLeftText", "0:00", Vector2(0.f, -12.f), Vector2(240.f, 70.f), 52);
    m.timerBg = timerBg->gameObject();
    m.timerBg->SetActive(false);

    // The panel is split into two columns, each 150 wide: the score covers x -150 to 0 and the
    // target 5 to 155. The captions use the same x centres as their numbers, so move them
    // together.
    engine::Image* scoreBg = ui::MakeImage(hud, "IngameScoreBg", Vector2(170.f, 470.f), Vector2(320.f, 100.f), kPanel);
    ui::MakeText(scoreBg->gameObject(), "ScoreCaption", "SCORE", Vector2(-75.f, 32.f), Vector2(150.f, 30.f), 22);
    ui::MakeText(scoreBg->gameObject(), "TargetCaption", "TARGET", Vector2(80.f, 32.f), Vector2(150.f, 30.f), 22);
    m.scorePointsText =
        ui::MakeText(scoreBg->gameObject(), "ScorePointsText", "0", Vector2(-75.f, -12.f), Vector2(150.f, 70.f), 52);
    m.targetValText =
        ui::MakeText(scoreBg->gameObject(), "TargetValText", "0", Vector2(80.f, -12.f), Vector2(150.f, 70.f), 40);
    m.ingameScoreBg = scoreBg->gameObject();
    m.ingameScoreBg->SetActive(false);

    // The speedometer at the bottom centre, and the career's checkpoint count under its timer.
    auto* readOuts = hud->AddComponent<DriveHud>();
    engine::Image* gauge = ui::MakeImage(hud, "Speedometer", Vector2(0.f, -440.f), Vector2(220.f, 130.f), kPanel);
    readOuts->speedText =
        ui::MakeText(gauge->gameObject(), "SpeedText", "0", Vector2(0.f, 12.f), Vector2(220.f, 80.f), 64);
    ui::MakeText(gauge->gameObject(), "SpeedUnit", "km/h", Vector2(0.f, -42.f), Vector2(220.f, 30.f), 24);
    engine::Image* checkpoints = ui::MakeImage(hud, "CheckpointBg", Vector2(0.f, 385.f), Vector2(220.f, 60.f), kPanel);
    ui::MakeText(checkpoints->gameObject(), "CheckpointCaption", "CHECKPOINT", Vector2(-38.f, 0.f),
                 Vector2(140.f, 60.f), 20);
    readOuts->checkpointText =
        ui::MakeText(checkpoints->gameObject(), "CheckpointText", "0/0", Vector2(64.f, 0.f), Vector2(90.f, 60.f), 34);
    // DriveHud gets the background as well as the text, so it can show or hide the whole count. It
    // sits on the HUD canvas and not on this background, so hiding the count does not switch
    // DriveHud off too.
    readOuts->checkpointBg = checkpoints->gameObject();
    checkpoints->gameObject()->SetActive(false);
    readOuts->timeLeftText = timeLeft;
}

// Shows the time and target before a drive. The texts and the button are children of the panel,
// while the dim layer is the panel's sibling.
void BuildMission(InGameManager& m, GameObject* hud) {
    GameObject* page = ui::MakeFill(hud, "MissionPage");
    auto* tween = page->AddComponent<MissionPopup_TweenUI>();
    ui::MakeImage(page, "Dim", Vector2(0.f), Vector2(1920.f, 1080.f), kDim);
    engine::Image* panel = ui::MakeImage(page, "Panel", Vector2(0.f), Vector2(900.f, 560.f), kPanel);
    GameObject* p = panel->gameObject();
    ui::MakeText(p, "Title", "MISSION", Vector2(0.f, 200.f), Vector2(800.f, 100.f), 72);
    ui::MakeText(p, "TimeLabel", "TIME (s)", Vector2(-200.f, 60.f), Vector2(360.f, 70.f), 44);
    m.missionSecondsTxt = ui::MakeText(p, "MissionSecondsTxt", "0", Vector2(200.f, 60.f), Vector2(300.f, 70.f), 52);
    ui::MakeText(p, "TargetLabel", "TARGET", Vector2(-200.f, -40.f), Vector2(360.f, 70.f), 44);
    // Despite its name, this field is the number beside the TARGET label.
    m.missionRewardsTxt = ui::MakeText(p, "MissionRewardsTxt", "0", Vector2(200.f, -40.f), Vector2(300.f, 70.f), 52);
    RoutedButton(p, m, "Mission_CloseBtn", "GO!", Vector2(0.f, -190.f), Vector2(360.f, 120.f), kGreen);
    // Only the panel is given to the tween. The dim layer is left out, so it keeps covering the
    // full page while the panel is scaled.
    tween->ScaleObj.emplace_back(p);
    m.missionPage = page;
    page->SetActive(false);
}

// Builds the pause page in the same way as the mission page, with four routed buttons and,
// depending on the controller type, a list of keys.
void BuildPause(InGameManager& m, GameObject* hud) {
    GameObject* page = ui::MakeFill(hud, "PausePage");
    auto* tween = page->AddComponent<Pause_TweenUI>();
    ui::MakeImage(page, "Dim", Vector2(0.f), Vector2(1920.f, 1080.f), kDim);
    GameObject* p = ui::MakeImage(page, "Panel", Vector2(0.f), Vector2(800.f, 640.f), kPanel)->gameObject();
    ui::MakeText(p, "Title", "PAUSED", Vector2(0.f, 240.f), Vector2(700.f, 100.f), 72);
    RoutedButton(p, m, "Pause_CloseBtn", "RESUME", Vector2(0.f, 90.f), Vector2(420.f, 110.f), kGreen);
    RoutedButton(p, m, "Pause_RetryBtn", "RETRY", Vector2(0.f, -40.f), Vector2(420.f, 110.f), kBlue);
    RoutedButton(p, m, "Pause_HomeBtn", "HOME", Vector2(0.f, -170.f), Vector2(420.f, 110.f), kGrey);
    // This button is lower than the others (80 against 110) so that it still fits: it spans y -320
    // to -240 and ends exactly at the bottom edge of the 640 high panel. Another row needs a
    // taller panel.
    RoutedButton(p, m, "Pause_MoreGames", "MORE GAMES", Vector2(0.f, -280.f), Vector2(420.f, 80.f), kGrey);
    // Driving with keys or a pad: the keys are listed beside the panel.
    if (engine::VehicleSettings::Instance().controllerType != engine::ControllerType::mobile) {
        // The list is a child of the page and not of the panel, so it does not scale with the
        // panel. It covers x 420 to 900, 20 units clear of the panel's edge at 400. The controller
        // type is read once, while the page is being built.
        GameObject* keys =
            ui::MakeImage(page, "KeysPanel", Vector2(660.f, 0.f), Vector2(480.f, 520.f), kPanel)->gameObject();
        ui::MakeText(keys, "KeysTitle", "KEYS", Vector2(0.f, 200.f), Vector2(440.f, 70.f), 48);
        ui::MakeText(keys, "KeysText",
                     "Up / W  gas\nDown / S  brake, reverse\nLeft, Right / A, D  steer\nSpace  handbrake\n"
                     "Shift  boost\nEsc  pause\nPad: triggers, stick, A, X",
                     Vector2(0.f, -40.f), Vector2(440.f, 400.f), 30, engine::Colors::white,
                     engine::TextAnchor::UpperLeft);
    }
    tween->ScaleObj.emplace_back(p);
    m.pausePage = page;
    page->SetActive(false);
}

// Builds the popup with the draining bar and the countdown. Its one button offers the video.
void BuildExtraChance(InGameManager& m, GameObject* hud) {
    GameObject* page = ui::MakeFill(hud, "PreLevelFail");
    auto* tween = page->AddComponent<PreLF_TweenUI>();
    ui::MakeImage(page, "Dim", Vector2(0.f), Vector2(1920.f, 1080.f), kDim);
    GameObject* p = ui::MakeImage(page, "Panel", Vector2(0.f), Vector2(900.f, 560.f), kPanel)->gameObject();
    ui::MakeText(p, "Title", "EXTRA CHANCE?", Vector2(0.f, 200.f), Vector2(800.f, 100.f), 64);
    ui::MakeImage(p, "BarBack", Vector2(0.f, 40.f), Vector2(700.f, 50.f), Color(0.2f, 0.2f, 0.25f, 1.f));
    engine::Image* bar = ui::MakeImage(p, "PreLfProgressBar", Vector2(0.f, 40.f), Vector2(690.f, 40.f), kGreen);
    // A filled image is cut off by its fill amount, so the bar can drain without being resized. At
    // 690 by 40 on a 700 by 50 back it leaves an even border of 5.
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    m.preLfProgressBar = bar;
    m.preLFCountdownText = ui::MakeText(p, "PreLFCountdownText", "5", Vector2(0.f, -60.f), Vector2(200.f, 100.f), 80);
    // A watched video grants the chance (the advert pauses the drain while it plays).
    engine::Button* video =
        ui::MakeButton(p, "ExtraLivesVideoBtn", "WATCH VIDEO", Vector2(0.f, -190.f), Vector2(460.f, 110.f), kGreen);
    auto* ads = video->gameObject()->AddComponent<RewardedAds>();
    // The component sits on the button's own object, and its reward type is set before the
    // listener is attached, so a press cannot start a video with a different reward.
    ads->rewardtype = RewardedAds::RewardType::extraLives;
    // This press goes to RewardedAds and not to the controller's name handler, so the button's
    // name has no meaning there.
    video->onClick.AddListener([ref = engine::Ref<RewardedAds>(ads)] {
        if (RewardedAds* a = ref.get()) a->ShowRewardedAds();
    });
    tween->ScaleObj.emplace_back(p);
    m.preLevelFail = page;
    page->SetActive(false);
}

} // namespace

void BuildPlayPages(InGameManager& manager) {
    BuildControls(manager);
    // One reset button and one character tick per mode: free roam's, or the career's (whose reset
    // button the wheels then show and hide).
    const bool freeRoam = ModeSelectManager::modetype.get() == ModeSelectManager::ModeType::freeRoam;
    // The test is only for free roam, so multiplayer gets the career's button and tick as well.
    manager.levelsResetBtn->SetActive(!freeRoam);
    manager.levelscharBtnTickImg->SetActive(!freeRoam);
    manager.freeRoamResetBtn->SetActive(freeRoam);
    manager.freeRoamcharBtnTickImg->SetActive(freeRoam);
    // The read-outs and all the popups share this canvas, apart from the touch controls, so the
    // controls can be switched off through controlsCanvas without hiding a page.
    GameObject* hud = ui::MakeCanvas("HudCanvas", 2);
    BuildTimers(manager, hud);
    BuildMission(manager, hud);
    BuildPause(manager, hud);
    BuildExtraChance(manager, hud);
    BuildFreeRoamResultPopup(manager, hud);
}

} // namespace game::play
