// The driving HUD's layout: in every mode and steering style, no two visible elements a player
// can press overlap, and every one of them lies inside the canvas (the safe area the window
// shows whole at 16:9, 16:10, 4:3 and 21:9, as the canvas is fitted uniformly and centred).
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/vehicle/touch_button.h"
#include "engine/vehicle/touch_steering_wheel.h"
#include "game/driving/controls/mobile_buttons.h"
#include "game/driving/play/drive_hud.h"
#include "game/scenes/game_scenes.h"
#include "tests/game/scenes/gameplay_test_support.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Rect;

struct Pressable {
    std::string name;
    Rect rect;
};

bool ShowsOnScreen(GameObject& o) {
    if (!o.activeInHierarchy() || !o.GetComponentInParent<engine::Canvas>()) return false;
    if (const auto* g = o.GetComponent<engine::Graphic>(); g && (!g->enabled() || g->color.a <= 0.f)) return false;
    return engine::RectTransform::LayoutOf(o).CanvasRect().HasArea();
}

// Every visible button, pedal and steering wheel of the scene's canvases, and the read-outs.
std::vector<Pressable> VisiblePressables() {
    std::vector<Pressable> out;
    auto add = [&](GameObject* o) {
        if (o && ShowsOnScreen(*o)) out.push_back({o->name, engine::RectTransform::LayoutOf(*o).CanvasRect()});
    };
    for (auto* b : GameObject::FindObjectsOfType<engine::Button>())
        add(b->gameObject());
    for (auto* b : GameObject::FindObjectsOfType<engine::TouchButton>())
        add(b->gameObject());
    for (auto* w : GameObject::FindObjectsOfType<engine::TouchSteeringWheel>())
        add(w->gameObject());
    // The read-outs a player must see: nothing to press may cover them.
    for (const char* readOut : {"LevelTimerBg", "TimerBg", "IngameScoreBg", "Speedometer", "CheckpointBg"})
        add(GameObject::Find(readOut));
    return out;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The faults of one screen: overlapping pairs and elements reaching out of the canvas.
std::string LayoutFaults() {
    const std::vector<Pressable> items = VisiblePressables();
    std::ostringstream faults;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Rect& r = items[i].rect;
        if (r.min.x < 0.f || r.min.y < 0.f || r.max.x > 1920.f || r.max.y > 1080.f)
            faults << "  " << items[i].name << " reaches out of the canvas\n";
        for (std::size_t j = i + 1; j < items.size(); ++j)
            if (Overlap(r, items[j].rect)) faults << "  " << items[i].name << " overlaps " << items[j].name << "\n";
    }
    return faults.str();
}

class HudLayout : public testing_support::EngineTest {};

TEST_F(HudLayout, NoTwoPressableElementsOverlapInAnyModeOrSteeringStyle) {
    const struct {
        const char* label;
        int mode;
    } modes[] = {{"free roam", 0}, {"career", 1}, {"race", 2}, {"special event", 3}};
    for (const auto& m : modes) {
        for (int steering = 0; steering < 3; ++steering) {
            MakeEngine();
            gameplay_test::StartGamePlay(*engine, m.mode, 4);
            Frames(30);
            auto* panel = GameObject::FindObjectsOfType<game::MobileButtons>().front();
            panel->ChangeController(steering);
            Frames(5);
            const std::string faults = LayoutFaults();
            EXPECT_TRUE(faults.empty()) << m.label << ", steering style " << steering << ":\n" << faults;
        }
    }
}

// Free roam's countdown as players read it, beside the rule's own "00:<seconds>" text.
TEST(DriveHudText, TimeLeftReadsAsMinutesAndSeconds) {
    const struct {
        float seconds;
        const char* shows;
    } cases[] = {{89.f, "1:29"}, {90.f, "1:30"}, {59.2f, "1:00"}, {0.2f, "0:01"},
                 {0.f, "0:00"},  {-3.f, "0:00"}, {600.f, "10:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(game::DriveHud::MinutesSeconds(c.seconds), c.shows) << "for " << c.seconds << " s";
}

} // namespace
