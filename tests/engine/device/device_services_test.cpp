// Reachability, focus, keep-awake and the share sheet, driven as the game and a player do.
#include "tooling/ui/ui_test_driver.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/device/app_focus.h"
#include "engine/device/device.h"
#include "engine/device/share_sheet.h"
#include "engine/net/web_request.h"
#include "engine/ui/text.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace engine;

// Drives the device services through the static calls a game makes, then checks the results
// against the fields and event log of the engine's DeviceService. Events picks one kind of entry
// out of that log, so a test can compare an exact sequence. The share sheet tests go on into the
// UI: a share is requested, a frame runs, and taps by object name or screen position work the
// sheet, with ShareSheet::Current telling whether one is still open.
class DeviceServicesTest : public testing_support::EngineTest {
protected:
    // Copies the matching texts in log order, so entries of other kinds in between do not disturb
    // a comparison; no match gives an empty vector.
    std::vector<std::string> Events(const std::string& kind) {
        std::vector<std::string> out;
        for (const DeviceEvent& e : engine->Service<DeviceService>().events())
            if (e.kind == kind) out.push_back(e.text);
        return out;
    }
};

TEST_F(DeviceServicesTest, NetworkSwitchDecidesReachabilityOverTheInterfaces) {
    auto& device = engine->Service<DeviceService>();
    device.reachability = NetworkReachability::ReachableViaCarrier;
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaCarrier);
    // The switch hides the fixed answer without erasing it: the same carrier reading must return
    // once the network is enabled again.
    Network::SetEnabled(false);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    Network::SetEnabled(true);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaCarrier);
    // Without a fixed answer the machine's interfaces decide; either answer is a valid reading.
    device.reachability.reset();
    const NetworkReachability real = Application::internetReachability();
    // The carrier reading is left out on purpose, since getting it here would mean the fixed
    // answer had survived the reset.
    EXPECT_TRUE(real == NetworkReachability::NotReachable || real == NetworkReachability::ReachableViaLocalArea);
}

TEST_F(DeviceServicesTest, FocusReachesActiveComponentsOnly) {
    struct Listener : Component {
        std::vector<bool> heard;
        void OnApplicationFocus(bool hasFocus) override { heard.push_back(hasFocus); }
    };
    auto* awake = GameObject::Create("awake")->AddComponent<Listener>();
    auto* asleep = GameObject::Create("asleep")->AddComponent<Listener>();
    asleep->gameObject()->SetActive(false);
    EXPECT_TRUE(Application::hasFocus());
    Application::ChangeFocus(false);
    EXPECT_FALSE(Application::hasFocus());
    Application::ChangeFocus(true);
    // Exactly two entries: the focus held at the start is not announced, only the loss and the
    // return.
    EXPECT_EQ(awake->heard, (std::vector<bool>{false, true}));
    EXPECT_TRUE(asleep->heard.empty());
}

TEST_F(DeviceServicesTest, KeepAwakeIsRecordedAndKept) {
    Application::SetKeepScreenOn(true);
    EXPECT_TRUE(engine->Service<DeviceService>().keepScreenOn);
    Application::SetKeepScreenOn(false);
    EXPECT_FALSE(engine->Service<DeviceService>().keepScreenOn);
    // The flag shows just the latest state, so the log is what proves that both changes were
    // recorded, in order.
    EXPECT_EQ(Events("keep-awake"), (std::vector<std::string>{"on", "off"}));
}

TEST_F(DeviceServicesTest, ShareSheetShowsTheMessageAndCopiesItToTheClipboard) {
    std::string clipboard;
    // The writer holds a reference to the local string, so it must not be called after this test
    // body has returned.
    engine->Service<DeviceService>().clipboardWriter = [&](std::string_view text) { clipboard = text; };
    Device::ShareText("Play Hero Drive: https://example.org/app", "Hero Drive");
    Frames(1);
    EXPECT_EQ(Events("share"), (std::vector<std::string>{"Play Hero Drive: https://example.org/app"}));
    ASSERT_TRUE(UiTestDriver::IsVisible("ShareSheet_Panel"));
    auto* message = GameObject::Find("ShareSheet_Message");
    // A fatal check, because the pointer is dereferenced next.
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetComponent<Text>()->text, "Play Hero Drive: https://example.org/app");

    // The sheet covers the page: a press anywhere lands on it, not on what lies beneath.
    TapOutcome copy = UiTestDriver::Tap(*engine, "ShareSheet_CopyBtn");
    ASSERT_TRUE(copy.ok) << copy.error;
    EXPECT_EQ(clipboard, "Play Hero Drive: https://example.org/app");
    EXPECT_EQ(Events("clipboard"), (std::vector<std::string>{"Play Hero Drive: https://example.org/app"}));

    // A second share refills the open sheet rather than stacking another.
    Device::ShareText("second", "");
    Frames(1);
    EXPECT_EQ(GameObject::Find("ShareSheet_Message")->GetComponent<Text>()->text, "second");
    // Finding the new text is not enough, as a second sheet could supply it; the count rules that
    // out.
    EXPECT_EQ(GameObject::FindObjectsOfType<ShareSheet>().size(), 1u);

    ASSERT_TRUE(UiTestDriver::Tap(*engine, "ShareSheet_CloseBtn").ok);
    Frames(1);
    EXPECT_FALSE(UiTestDriver::IsVisible("ShareSheet_Panel"));
    EXPECT_EQ(ShareSheet::Current(), nullptr);
}

TEST_F(DeviceServicesTest, ShareSheetCoversWhatLiesBeneathAndAPressBesideItClosesIt) {
    Device::ShareText("text", "");
    Frames(1);
    TapOutcome onPanel = UiTestDriver::TapAt(*engine, Vector2(960.f, 600.f));
    EXPECT_EQ(onPanel.pressedName, "ShareSheet_Panel") << onPanel.error;
    EXPECT_NE(ShareSheet::Current(), nullptr) << "a press on the panel keeps it open";
    // This press has to come second, because it closes the sheet that the panel press needs open.
    TapOutcome beside = UiTestDriver::TapAt(*engine, Vector2(100.f, 100.f));
    EXPECT_EQ(beside.pressedName, "ShareSheet_Shade");
    Frames(1);
    EXPECT_EQ(ShareSheet::Current(), nullptr);
    EXPECT_FALSE(UiTestDriver::IsVisible("ShareSheet_Panel"));
}

} // namespace
