// What the element listing makes of a scene's interface: which page each name sits on, whether it
// shows, and whether a popup drawn over it hides it — on a small page built here.
#include "tooling/scenes/scene_elements.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/ui/ui_builders.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using game::ElementKind;
using game::SceneElement;

class SceneElements : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MakeEngine();
    }

    // The listed element with this name on this page; fails the test when there is none.
    const SceneElement* Find(const std::string& page, const std::string& name) {
        for (const SceneElement& e : elements)
            if (e.page == page && e.name == name) return &e;
        ADD_FAILURE() << "expected " << name << " listed on page '" << page << "'";
        return nullptr;
    }

    std::vector<SceneElement> elements;
};

// A menu page with a button and a coin counter, a hidden settings page with a panel, and a hidden
// hint panel of its own inside the menu page.
TEST_F(SceneElements, NamesSitOnTheirPageOrPopupWithHiddenOnesMarked) {
    GameObject* canvas = game::ui::MakeCanvas("Canvas");
    GameObject* menu = game::ui::MakeFill(canvas, "menuPage");
    game::ui::MakeButton(menu, "PlayBtn", "PLAY", Vector2(0.f), Vector2(400.f, 150.f));
    GameObject* counter = game::ui::MakeElement(menu, "CoinCounter", Vector2(700.f, 450.f), Vector2(300.f, 80.f));
    game::ui::MakeText(counter, "totalCoinsText", "250", Vector2(0.f), Vector2(300.f, 80.f), 40);
    GameObject* hint =
        game::ui::MakeImage(menu, "HintPanel", Vector2(0.f), Vector2(600.f, 400.f), Color(0.2f, 0.2f, 0.3f, 1.f))
            ->gameObject();
    game::ui::MakeButton(hint, "OkayBtn", "OK", Vector2(0.f, -100.f), Vector2(200.f, 90.f));
    hint->SetActive(false);
    GameObject* settings = game::ui::MakeFill(canvas, "settingsPage");
    GameObject* panel = game::ui::MakeImage(settings, "SettingsPanel", Vector2(0.f), Vector2(800.f, 600.f),
                                            Color(0.1f, 0.1f, 0.2f, 1.f))
                            ->gameObject();
    game::ui::MakeButton(panel, "CloseBtn", "X", Vector2(350.f, 250.f), Vector2(90.f, 90.f));
    settings->SetActive(false);
    Frames(1);

    elements = game::CollectSceneElements();
    const struct {
        const char* page;
        const char* name;
        ElementKind kind;
        bool shown;
    } cases[] = {
        {"menuPage", "PlayBtn", ElementKind::tap, true},
        {"menuPage", "totalCoinsText", ElementKind::text, true}, // a widget's text belongs to the page around it
        {"HintPanel", "OkayBtn", ElementKind::tap, false},       // a named panel waiting hidden is a popup
        {"settingsPage", "CloseBtn", ElementKind::tap, false},   // a shown panel is part of its page
    };
    for (const auto& c : cases) {
        const SceneElement* e = Find(c.page, c.name);
        if (!e) continue;
        EXPECT_EQ(e->kind, c.kind) << c.name;
        EXPECT_EQ(e->shown, c.shown) << c.name;
    }
    // A button's label is read through the button: no "Text" of its own.
    for (const SceneElement& e : elements)
        EXPECT_NE(e.name, "Text") << "expected button labels left out, found one on " << e.page;
}

TEST_F(SceneElements, AnOpaquePopupOverAnElementCoversItAndADimOneDoesNot) {
    GameObject* canvas = game::ui::MakeCanvas("Canvas");
    GameObject* page = game::ui::MakeFill(canvas, "levelPage");
    game::ui::MakeButton(page, "Level1", "1", Vector2(-300.f, 0.f), Vector2(200.f, 200.f));
    game::ui::MakeButton(page, "Level2", "2", Vector2(300.f, 0.f), Vector2(200.f, 200.f));
    // Drawn after the levels: a solid panel over the first, a faint glow over the second.
    game::ui::MakeImage(canvas, "BonusPanel", Vector2(-300.f, 0.f), Vector2(400.f, 400.f),
                        Color(0.1f, 0.2f, 0.4f, 1.f));
    game::ui::MakeImage(canvas, "Glow", Vector2(300.f, 0.f), Vector2(400.f, 400.f), Color(1.f, 1.f, 1.f, 0.2f));
    Frames(1);

    elements = game::CollectSceneElements();
    const SceneElement* covered = Find("levelPage", "Level1");
    const SceneElement* open = Find("levelPage", "Level2");
    ASSERT_TRUE(covered && open);
    EXPECT_TRUE(covered->shown && covered->covered) << "expected the solid panel to cover Level1";
    EXPECT_TRUE(open->shown && !open->covered) << "expected Level2 to show through a faint glow";
}

} // namespace
