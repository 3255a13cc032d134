#include "game/scenes/level_selection_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "game/art/sprite_art.h"
#include "game/data/design_data.h"
#include "game/menus/level_selection_manager.h"
#include "game/scenes/page_theme.h"
#include "game/scenes/reward_pages.h"
#include "game/scenes/shared_objects.h"
#include "game/state/game_enums_manager.h"
#include "game/ui/clicking_button.h"
#include "game/ui/ui_builders.h"
#include "game/ui_anim/button_click_effect.h"
#include "game/ui_anim/ping_pong_anim.h"
#include "game/ui_anim/tween_ui_members.h"
#include "game/ui_anim/ui_button_click_animation.h"

#include <algorithm>
#include <string>

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace names = art::SpriteNames;

namespace {

// The list's layout, from assets/menus.json.
struct ListLayout {
    int levels = 15;
    float pitch = 300.f;   // from one icon's centre to the next
    float padding = 240.f; // from the list's left end to the first icon's centre (and likewise at the right)
    Vector2 icon{240.f, 300.f};
};

ListLayout ReadLayout() {
    ListLayout l;
    // The career has 15 levels; the page shows at most those.
    l.levels = DesignValue<int>("menus.json", "levelSelection/TotalLevelNo", l.levels, DesignRange{1.0, 15.0});
    l.pitch = DesignValue<float>("menus.json", "levelSelection/iconPitch", l.pitch, DesignRange{250.0, 1000.0});
    l.padding = DesignValue<float>("menus.json", "levelSelection/listPadding", l.padding, DesignRange{120.0, 960.0});
    return l;
}

// The level selection page plays no button sounds: its buttons come without the page builders' click.
engine::Button* Silent(engine::Button* button) {
    button->onClick.RemoveAllListeners();
    return button;
}

struct LevelSlot {
    GameObject* icon;
    GameObject* lock;
};

// Level n's icon, and its lock drawn over it as a sibling (so the lock, not the icon's button,
// takes a press on a locked level).
LevelSlot MakeLevelSlot(GameObject* content, int n, const ListLayout& l, LevelSelectionManager* page) {
    const std::string number = std::to_string(n);
    auto* slot = ui::MakeElement(content, "LevelSlot" + number, Vector2(0.f), l.icon);
    auto* slotRect = slot->GetComponent<engine::RectTransform>();
    slotRect->anchorMin = slotRect->anchorMax = {0.f, 0.5f};
    slotRect->anchoredPosition = {l.padding + static_cast<float>(n - 1) * l.pitch, 0.f};

    auto* icon = ui::MakeImage(slot, "Level" + number, Vector2(0.f), l.icon, theme::kPrimary, names::kButton);
    auto* button = icon->gameObject()->AddComponent<engine::Button>();
    ui::MakeText(icon->gameObject(), "Caption", "LEVEL", Vector2(0.f, 95.f), Vector2(220.f, 50.f), 36,
                 theme::kTextLight);
    ui::MakeText(icon->gameObject(), "Number", number, Vector2(0.f, -20.f), Vector2(220.f, 150.f), 120,
                 theme::kTextLight);
    icon->gameObject()->AddComponent<UIButtonClickAnimation>();
    button->onClick.AddListener([page = engine::Ref<LevelSelectionManager>(page), n] {
        if (LevelSelectionManager* p = page.get()) p->LevelIconClicked(n);
    });

    auto* lock =
        ui::MakeImage(slot, "Lock" + number, Vector2(0.f), l.icon, Color(0.1f, 0.13f, 0.22f, 1.f), names::kButton);
    ui::MakeImage(lock->gameObject(), "LockIcon", Vector2(0.f, 10.f), Vector2(130.f, 130.f), theme::kTextDim,
                  names::kIconLock)
        ->raycastTarget = false;
    ui::MakeText(lock->gameObject(), "LockNumber", number, Vector2(0.f, -105.f), Vector2(220.f, 60.f), 44,
                 theme::kTextDim);
    lock->gameObject()->AddComponent<ButtonClickEffect>(); // a press on a lock shakes it: no way in
    return {icon->gameObject(), lock->gameObject()};
}

// The okay button's panel; hidden until a page opens it.
void BuildHintPanel(GameObject* canvas, LevelSelectionManager* page) {
    auto* root = ui::MakeFill(canvas, "UnlockBikeHintPanel");
    ui::MakeImage(root, "Dim", Vector2(0.f), Vector2(1920.f, 1080.f), Color(0.f, 0.f, 0.f, 0.55f));
    auto* panel = theme::MakePanel(root, "HintPanel", Vector2(0.f), Vector2(1000.f, 520.f));
    ui::MakeText(panel, "HintTitle", "NEW VEHICLES", Vector2(0.f, 170.f), Vector2(900.f, 90.f), theme::kHeadingFontSize,
                 theme::kGold);
    ui::MakeText(panel, "HintLine1", "Finish levels to earn coins,", Vector2(0.f, 50.f), Vector2(900.f, 60.f),
                 theme::kBodyFontSize, theme::kTextLight);
    ui::MakeText(panel, "HintLine2", "then open new vehicles in the garage.", Vector2(0.f, -10.f), Vector2(900.f, 60.f),
                 theme::kBodyFontSize, theme::kTextLight);
    Silent(theme::MakePageButton(panel, "UnlockBikeHintPanel_OkayBtnClicked", "OKAY", Vector2(0.f, -160.f),
                                 Vector2(360.f, 110.f), theme::kGo))
        ->onClick.AddListener([page = engine::Ref<LevelSelectionManager>(page)] {
            if (LevelSelectionManager* p = page.get()) p->UnlockBikeHintPanel_OkayBtnClicked();
        });
    root->SetActive(false);
}

void BuildLevelSelection() {
    BuildSoundManager();
    const ListLayout layout = ReadLayout();
    // The daily bonus wakes before the page, whose page action asks it for the day's check.
    BuildDailyBonusPanel();
    auto* canvas = theme::MakePage("LevelSelectionCanvas");
    auto* page = canvas->AddComponent<LevelSelectionManager>();
    page->TotalLevelNo = layout.levels;
    page->scrollStepPerLevel =
        DesignValue<float>("menus.json", "levelSelection/scrollStepPerLevel", 200.f, DesignRange{0.0, 1000.0});
    page->scrollTime = DesignValue<float>("menus.json", "levelSelection/scrollTime", 0.4f, DesignRange{0.0, 5.0});

    theme::MakeTitle(canvas, "SELECT LEVEL");
    page->totalCoinsText = theme::MakeCoinCounter(canvas, GameEnumsManager::TotalCoins());
    Silent(theme::MakeBackButton(canvas, "BackBtnClicked"))
        ->onClick.AddListener([page = engine::Ref<LevelSelectionManager>(page)] {
            if (LevelSelectionManager* p = page.get()) p->BackBtnClicked();
        });

    auto* body = ui::MakeFill(canvas, "LevelSelectionPage");
    // The viewport spans the whole width, so icons scrolled out of it are off the screen too.
    auto* viewport =
        ui::MakeImage(body, "LevelList", Vector2(0.f, 10.f), Vector2(1920.f, 440.f), Color(0.f, 0.f, 0.f, 0.22f));
    viewport->gameObject()->AddComponent<engine::RectMask>();
    const float width = 2.f * layout.padding + static_cast<float>(layout.levels - 1) * layout.pitch;
    auto* content = ui::MakeElement(viewport->gameObject(), "scrollviewContent", Vector2(0.f), Vector2(width, 400.f));
    auto* contentRect = content->GetComponent<engine::RectTransform>();
    contentRect->anchorMin = contentRect->anchorMax = {0.f, 0.5f};
    contentRect->pivot = {0.f, 0.5f};
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = contentRect;
    scroll->onBeginDrag = [content = engine::Ref<GameObject>(content)] {
        if (GameObject* list = content.get()) engine::Tween::Stop(list); // the player's hand wins
    };
    page->scrollviewContent = content;
    // The latest open level pulses gently once the list has come to rest.
    const int latest = std::clamp(GameEnumsManager::LevelsUnlocked(), 1, layout.levels);
    GameObject* latestIcon = nullptr;
    for (int n = 1; n <= layout.levels; ++n) {
        const LevelSlot slot = MakeLevelSlot(content, n, layout, page);
        page->LockImages.emplace_back(slot.lock);
        if (n == latest) latestIcon = slot.icon;
    }
    auto* pulse = latestIcon->AddComponent<PingPongAnim>();
    pulse->ScaleVal = 1.06f;
    pulse->AnimSpeed = 0.2f;
    pulse->delay = 0.8f;

    auto* hint = ui::MakeText(body, "DragHint",
                              "Drag the list to see every level  \xE2\x80\xA2  finish a level to open the next",
                              Vector2(0.f, -300.f), Vector2(1700.f, 60.f), theme::kBodyFontSize - 6, theme::kTextDim);
    auto* entrance = body->AddComponent<LevelSelection_TweenUI>();
    entrance->MoveObj_FromDown = {engine::Ref<GameObject>(viewport->gameObject()),
                                  engine::Ref<GameObject>(hint->gameObject())};
    BuildHintPanel(canvas, page);
}

} // namespace

void RegisterLevelSelectionScene() { engine::SceneManager::Register("LevelSelection", BuildLevelSelection); }

} // namespace game
