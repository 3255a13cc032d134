#pragma once
// The page entrance members, one per page. Each is its row of numbers over PageTweenUI.
#include "game/ui_anim/page_tween_ui.h"

namespace game {

// The free coins popup.
class FreeCoins_TweenUI final : public TweenUIMember<FreeCoins_TweenUI> {
public:
    FreeCoins_TweenUI();
};

// The level-complete page.
class LC_TweenUI final : public TweenUIMember<LC_TweenUI> {
public:
    LC_TweenUI();
};

// The level-fail page: times its pops on `_scaledelay`, which grows with every entrance.
class LF_TweenUI final : public TweenUIMember<LF_TweenUI> {
public:
    LF_TweenUI();
    float _scaledelay = 0.f; // seconds; design-time start, never reset
};

// The mission page of a level.
class MissionPopup_TweenUI final : public TweenUIMember<MissionPopup_TweenUI> {
public:
    MissionPopup_TweenUI();
};

// The pause page.
class Pause_TweenUI final : public TweenUIMember<Pause_TweenUI> {
public:
    Pause_TweenUI();
};

// The vehicle selection page.
class Upgrade_TweenUI final : public TweenUIMember<Upgrade_TweenUI> {
public:
    Upgrade_TweenUI();
};

// The in-level controls.
class InGame_TweenUI final : public TweenUIMember<InGame_TweenUI> {
public:
    InGame_TweenUI();
};

// The pre-level-fail popup.
class PreLF_TweenUI final : public TweenUIMember<PreLF_TweenUI> {
public:
    PreLF_TweenUI();
};

// The main menu.
class Menu_TweenUI final : public TweenUIMember<Menu_TweenUI> {
public:
    Menu_TweenUI();
};

// The level selection page.
class LevelSelection_TweenUI final : public TweenUIMember<LevelSelection_TweenUI> {
public:
    LevelSelection_TweenUI();
};

// The mode selection page.
class ModeSelection_TweenUI final : public TweenUIMember<ModeSelection_TweenUI> {
public:
    ModeSelection_TweenUI();
};

// The settings page: keeps its running delay in `_delay`, set back to 0.25 s on every enable.
class Settings_TweenUI final : public TweenUIMember<Settings_TweenUI> {
public:
    Settings_TweenUI();
    float _delay = 0.15f; // seconds; the running delay of the entrance
};

// The rate prompt.
class RatePopup_TweenUI final : public TweenUIMember<RatePopup_TweenUI> {
public:
    RatePopup_TweenUI();
};

// The user agreement page.
class UserAgreement_TweenUI final : public TweenUIMember<UserAgreement_TweenUI> {
public:
    UserAgreement_TweenUI();
};

// The welcome bonus popup.
class WelcomeBonus_TweenUI final : public TweenUIMember<WelcomeBonus_TweenUI> {
public:
    WelcomeBonus_TweenUI();
};

} // namespace game
