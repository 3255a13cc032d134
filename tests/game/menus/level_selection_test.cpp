// The career level page: locks over every level past the stored count take the press, an open
// icon chooses its level, and the opening scroll comes to rest with the latest open level in view
// and the list within its bounds.
#include "engine/input/input.h"
#include "engine/store/prefs.h"
#include "engine/ui/rect_transform.h"
#include "game/menus/level_selection_manager.h"
#include "game/state/game_enums_manager.h"
#include "tests/game/menus/menus_fixture.h"

using engine::Prefs;
using engine::Rect;
using game::GameEnumsManager;

namespace {

// Checks the level page by where things lie on the canvas and by which object takes a press. The
// stored "levels" count decides which locks show and where the opening scroll stops, so tests that
// need a certain count write it before the page opens. Tests that press something wait 1.5 seconds
// first, so that the scroll is over. A choice shows up in two static values, the current level
// number and the scene that the loading page is to open.
class LevelSelection : public menus_testing::MenuPagesTest {
protected:
    static Rect RectOf(const std::string& name) {
        // The name must belong to an object in the scene, because the result of Find is
        // dereferenced.
        return engine::RectTransform::LayoutOf(*engine::GameObject::Find(name)).CanvasRect();
    }
    // Only the horizontal edges count, as the list scrolls sideways. The slack absorbs rounding in
    // the layout.
    static bool Inside(const Rect& inner, const Rect& outer) {
        constexpr float kSlack = 1e-3f;
        return inner.min.x >= outer.min.x - kSlack && inner.max.x <= outer.max.x + kSlack;
    }
    static std::string Describe(const Rect& r) {
        return "[" + std::to_string(r.min.x) + ", " + std::to_string(r.max.x) + "]";
    }
};

TEST_F(LevelSelection, LocksCoverEveryLevelPastTheStoredCount) {
    const struct {
        int stored; // 0: never written
        int open;
    } cases[] = {{0, 1}, {1, 1}, {6, 6}, {15, 15}, {16, 15}};
    for (const auto& c : cases) {
        MakeEngine();
        // For 0 the key is left unwritten, so that case checks the page's default of one open
        // level.
        if (c.stored) Prefs::SetInt("levels", c.stored);
        Open("LevelSelection");
        const auto* page = game::LevelSelectionManager::Instance->get();
        ASSERT_EQ(page->LockImages.size(), 15u);
        // Levels count from 1 and the array from 0. With 6 stored, Lock6 is hidden and Lock7 is
        // the first to show.
        for (int n = 1; n <= 15; ++n) {
            const engine::GameObject* lock = page->LockImages[n - 1].get();
            EXPECT_EQ(lock->name, "Lock" + std::to_string(n));
            EXPECT_EQ(lock->activeSelf(), n > c.open) << "stored count " << c.stored << ", " << lock->name;
        }
        EXPECT_EQ(page->levelCount, c.stored ? c.stored : 1);
    }
}

TEST_F(LevelSelection, ALockTakesThePressAndAnOpenIconChoosesItsLevel) {
    Prefs::SetInt("levels", 3);
    // Level 2 differs from both levels pressed below, so an unwanted change by the lock or a
    // missing one by the open icon would be noticed.
    GameEnumsManager::currentLevelNumber = 2;
    Open("LevelSelection");
    Seconds(1.5f);

    // The tap aims at the icon, and the outcome names the object that really took the press: the
    // lock lying over it.
    const engine::TapOutcome locked = Tap("Level4");
    EXPECT_EQ(locked.pressedName, "Lock4") << "the lock should take the press on level 4";
    EXPECT_FALSE(locked.pressedTarget);
    Frames(2);
    EXPECT_EQ(Scene(), "LevelSelection") << "a locked level was chosen";
    EXPECT_EQ(GameEnumsManager::currentLevelNumber.get(), 2);

    const engine::TapOutcome open = Tap("Level3");
    EXPECT_TRUE(open.pressedTarget) << "the press on open level 3 went to " << open.pressedName;
    EXPECT_EQ(GameEnumsManager::currentLevelNumber.get(), 3);
    EXPECT_EQ(Scene(), "Loading");
    EXPECT_EQ(GameEnumsManager::_SceneToLoad.get(), "CharacterSelection");
}

TEST_F(LevelSelection, TheOpeningScrollRestsWithTheLatestOpenLevelInViewAndTheListWithinBounds) {
    const float rates[] = {30.f, 60.f, 144.f}; // frames per second of the device
    for (const float rate : rates) {
        for (const int open : {1, 2, 5, 8, 10, 12, 14, 15, 16}) {
            MakeEngine();
            Prefs::SetInt("levels", open);
            game::RegisterGameContent();
            // Booted directly so that the list's starting edge can be read before the opening
            // scroll has had time to run.
            engine->Boot("LevelSelection");
            const float startX = RectOf("scrollviewContent").min.x;
            // The same 1.5 seconds are cut into steps of different length, 45 frames at 30 Hz and
            // 216 at 144 Hz, so the resting place must not depend on the frame rate.
            Seconds(1.5f, 1.f / rate);
            // With 16 stored there is no sixteenth icon, so the last one, Level15, is expected in
            // view.
            const std::string latest = "Level" + std::to_string(std::min(open, 15));
            const Rect view = RectOf("LevelList");
            const Rect list = RectOf("scrollviewContent");
            const Rect icon = RectOf(latest);
            const std::string where = " (" + std::to_string(open) + " open, " + std::to_string(int(rate)) + " Hz)";
            EXPECT_TRUE(Inside(icon, view))
                << latest << " at " << Describe(icon) << " outside the list's view " << Describe(view) << where;
            // The roles are swapped here: the list has to cover the whole view, so scrolling too
            // far at either end would fail.
            EXPECT_TRUE(Inside(view, list))
                << "the list " << Describe(list) << " leaves a gap in its view " << Describe(view) << where;
            if (open == 1) {
                EXPECT_FLOAT_EQ(list.min.x, startX) << "a single open level does not scroll" << where;
            }
        }
    }
}

TEST_F(LevelSelection, BackReturnsToTheMenuThroughTheLoadingPage) {
    Open("LevelSelection");
    Seconds(1.5f);
    Tap("BackBtnClicked");
    EXPECT_EQ(Scene(), "Loading");
    EXPECT_EQ(GameEnumsManager::_SceneToLoad.get(), "MenuScene");
}

TEST_F(LevelSelection, TheHintPanelsOkayButtonGoesOnToCharacterSelection) {
    Open("LevelSelection");
    Seconds(1.5f);
    engine::GameObject* panel = nullptr;
    // The search includes inactive objects, since the panel starts hidden.
    for (auto* t : engine::GameObject::FindObjectsOfType<engine::Transform>(true))
        if (t->gameObject()->name == "UnlockBikeHintPanel") panel = t->gameObject();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf()) << "the hint panel waits hidden";
    // The test shows the panel itself, because its button can't be tapped while the panel is
    // hidden.
    panel->SetActive(true);
    Frames(1);
    Tap("UnlockBikeHintPanel_OkayBtnClicked");
    EXPECT_EQ(Scene(), "Loading");
    EXPECT_EQ(GameEnumsManager::_SceneToLoad.get(), "CharacterSelection");
}

TEST_F(LevelSelection, DraggingTheListScrollsItWithoutChoosingTheLevelUnderTheFinger) {
    // With every level open the list rests far along its scroll, which leaves room for a drag of
    // 600 to the right.
    Prefs::SetInt("levels", 15);
    GameEnumsManager::currentLevelNumber = 1;
    Open("LevelSelection");
    Seconds(1.5f);
    const Rect before = RectOf("scrollviewContent");
    // The press lands on the open icon of level 15, which would choose that level if the release
    // counted as a tap.
    const engine::Vector2 start = RectOf("Level15").center();
    auto& input = engine->Service<engine::InputState>();
    input.PointerDown(1, start);
    Frames(1);
    // Twenty moves of 30 units, one per frame, add up to the 600 that the list must have followed
    // exactly.
    for (int i = 1; i <= 20; ++i) {
        input.PointerMove(1, start + engine::Vector2(30.f * i, 0.f));
        Frames(1);
    }
    input.PointerUp(1, start + engine::Vector2(600.f, 0.f));
    Frames(2);
    EXPECT_FLOAT_EQ(RectOf("scrollviewContent").min.x, before.min.x + 600.f) << "the list should follow the drag";
    EXPECT_EQ(Scene(), "LevelSelection") << "letting go after a drag chose a level";
    EXPECT_EQ(GameEnumsManager::currentLevelNumber.get(), 1);
}

} // namespace
