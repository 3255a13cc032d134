/*
 * Supplies the numbers that set one page's entrance apart from another's and ties each member
 * class to its row; the sequencing itself is all in PageTweenUI. The rows are constants at
 * namespace scope because the base keeps a reference to its row, which must outlive the component.
 * Two members also hand over the address of a field of theirs, which then takes the place of a
 * delay local to the entrance.
 */
#include "game/ui_anim/tween_ui_members.h"

namespace game {

namespace {

using Alpha = PageTweenRow::Alpha;
using engine::EaseType;

// How each page wakes and times its entrance. Unlisted numbers keep PageTweenRow's defaults
// (0.25 s linear pops 0.1 s apart, sides 2000 units out, right stagger 0.1 s).
constexpr PageTweenRow kFreeCoins{.hidesAtWake = true,
                                  .alphaWhen = Alpha::AtWake,
                                  .alphaValue = 0.f,
                                  .entranceDelay = 0.5f,
                                  .alphaStagger = 0.2f,
                                  .alphaAfterDrops = true};
// Alpha 1 leaves the alpha group's images opaque; its elements still hold the drops back by 0.1 s
// each.
constexpr PageTweenRow kLC{.hidesAtWake = true,
                           .alphaWhen = Alpha::AtWake,
                           .alphaValue = 1.f,
                           .alphaStagger = 0.1f,
                           .scaleStagger = 0.13f,
                           .leftStartsAtOnce = true};
// The sides start twice as far out as the default while the move time stays the same, so these
// elements fly in faster.
constexpr PageTweenRow kLF{.hidesAtWake = true,
                           .alphaWhen = Alpha::AtWake,
                           .alphaStagger = 0.1f,
                           .scaleStagger = 0.13f,
                           .sideDistance = 4000.f};
// The alpha group is cleared as the entrance starts, not on waking. With two alpha elements and no
// drops, the pops start at 0.55 s and 0.9 s.
constexpr PageTweenRow kMissionPopup{
    .hidesAtWake = true, .alphaWhen = Alpha::AtEntrance, .alphaStagger = 0.2f, .scaleStagger = 0.35f};
// With no stagger between them, all pops start together and last 0.1 s.
constexpr PageTweenRow kPause{
    .hidesAtWake = true, .alphaWhen = Alpha::AtWake, .alphaStagger = 0.1f, .scaleTime = 0.1f, .scaleStagger = 0.f};
// The page stays visible when it wakes, and without an alpha stagger its transparent elements hold
// nothing back.
constexpr PageTweenRow kUpgrade{.alphaWhen = Alpha::AtWake, .rightStagger = 0.05f};
// With NoGroup the AlphaObjs are neither made transparent nor counted in the delays. Disabling
// this page does not also switch its own object off.
constexpr PageTweenRow kInGame{
    .hidesAtWake = true, .alphaWhen = Alpha::NoGroup, .entranceDelay = 0.5f, .tweenOutOnDisable = false};
constexpr PageTweenRow kPreLF{
    .hidesAtWake = true, .alphaWhen = Alpha::AtEntrance, .entranceDelay = 0.5f, .alphaStagger = 0.1f};
// Ten alpha elements delay the drops by only 0.1 s. A change to these numbers also reaches the
// pages that share the row below.
constexpr PageTweenRow kMenu{.wakesOnEnable = true,
                             .alphaWhen = Alpha::AtWake,
                             .alphaStagger = 0.01f,
                             .sideDistance = 4000.f,
                             .rightStagger = 0.05f};
// Wakes on every enable, so the entrance plays each time the page is opened, with pops on a spring
// curve.
constexpr PageTweenRow kLevelSelection{
    .wakesOnEnable = true, .alphaWhen = Alpha::NoGroup, .scaleEase = EaseType::spring};
constexpr PageTweenRow kModeSelection{
    .wakesOnEnable = true, .alphaWhen = Alpha::NoGroup, .scaleEase = EaseType::spring};
constexpr PageTweenRow kSettings{.wakesOnEnable = true, .alphaWhen = Alpha::AtWake};
// The rate prompt, the user agreement and the welcome bonus share the menu's numbers.
constexpr const PageTweenRow& kRatePopup = kMenu;
constexpr const PageTweenRow& kUserAgreement = kMenu;
constexpr const PageTweenRow& kWelcomeBonus = kMenu;

constexpr float kSettingsDelayOnEnable = 0.25f;

} // namespace

FreeCoins_TweenUI::FreeCoins_TweenUI() : TweenUIMember(kFreeCoins) {}
LC_TweenUI::LC_TweenUI() : TweenUIMember(kLC) {}
// The null running delay keeps t local to each entrance. Passing _scaledelay times the pops on
// that field, in steps of kScaleDelayStep instead of the row's scaleStagger.
LF_TweenUI::LF_TweenUI() : TweenUIMember(kLF, nullptr, 0.f, &_scaledelay) {}
MissionPopup_TweenUI::MissionPopup_TweenUI() : TweenUIMember(kMissionPopup) {}
Pause_TweenUI::Pause_TweenUI() : TweenUIMember(kPause) {}
Upgrade_TweenUI::Upgrade_TweenUI() : TweenUIMember(kUpgrade) {}
InGame_TweenUI::InGame_TweenUI() : TweenUIMember(kInGame) {}
PreLF_TweenUI::PreLF_TweenUI() : TweenUIMember(kPreLF) {}
Menu_TweenUI::Menu_TweenUI() : TweenUIMember(kMenu) {}
LevelSelection_TweenUI::LevelSelection_TweenUI() : TweenUIMember(kLevelSelection) {}
ModeSelection_TweenUI::ModeSelection_TweenUI() : TweenUIMember(kModeSelection) {}
// The base constructor only stores the address of _delay; the field gets its starting value when
// the page wakes.
Settings_TweenUI::Settings_TweenUI() : TweenUIMember(kSettings, &_delay, kSettingsDelayOnEnable) {}
RatePopup_TweenUI::RatePopup_TweenUI() : TweenUIMember(kRatePopup) {}
UserAgreement_TweenUI::UserAgreement_TweenUI() : TweenUIMember(kUserAgreement) {}
WelcomeBonus_TweenUI::WelcomeBonus_TweenUI() : TweenUIMember(kWelcomeBonus) {}

} // namespace game
