/*
 * Runs a chest that can be pressed once per wait. ChestClick stores the current moment and
 * disables the button; Update then tests isChestReady each frame, writing the countdown until the
 * wait is over and enabling the button after that. The wait is not counted down: RemainingSeconds
 * derives it from lastChestOpen, msToWait and the clock.
 */
#include "game/rewards/special_event.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/device/clock.h"
#include "engine/store/prefs.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace game {

engine::AppStatic<engine::Ref<SpecialEvent>> SpecialEvent::instance;

namespace {

std::uint64_t LocalTicksNow() { return static_cast<std::uint64_t>(engine::Clock::LocalNow()); }

// The stored moment; a damaged text reads as tick 0 (a ready chest) instead of stopping the chest.
std::uint64_t ParseStoredMoment(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    // The whole text must be digits: "0000" gives 0, while "12x" stops early and counts as
    // damaged.
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || ptr != end) {
        engine::Log("chest", "the stored chest moment was damaged; the chest starts ready");
        return 0;
    }
    return value;
}

} // namespace

std::string ChestCountdownText(float remaining) {
    // Hours and minutes are cut to whole numbers and only the seconds are rounded: 3849 gives 1
    // hour, leaves 249, then 4 minutes and 9 seconds.
    const int h = static_cast<int>(remaining) / 3600;
    const float r = remaining - static_cast<float>(h) * 3600.f;
    const int m = static_cast<int>(r) / 60;
    const float s = std::fmod(r, 60.f);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%dh%02dm%02ds", h, m, static_cast<int>(std::round(s)));
    return buffer;
}

void SpecialEvent::Start() {
    instance = engine::Ref<SpecialEvent>(this);
    chestButton = GetComponent<engine::Button>();
    if (!engine::Prefs::HasKey(myTimerPref)) engine::Prefs::SetString(myTimerPref, "0000");
    lastChestOpen = ParseStoredMoment(engine::Prefs::GetString(myTimerPref, "0000"));
    chestTimer = gameObject()->GetComponentInChildren<engine::Text>(true);
    // The stored moment, the button and the text must be set by now, because isChestReady uses all
    // three.
    if (!isChestReady())
        if (auto* button = chestButton.get()) button->interactable = false;
    ChestClick();
}

float SpecialEvent::RemainingSeconds() const {
    // Unsigned on purpose: a stored moment after the clock (set back) reads as long ago.
    const std::uint64_t elapsedMs = (LocalTicksNow() - lastChestOpen) / 10000u;
    // A tick is 100 ns, so 10,000 make a millisecond. With a wait of 5000 and 20,000,000 ticks
    // gone, 2000 ms have passed and 3 seconds remain.
    return (msToWait - static_cast<float>(elapsedMs)) / 1000.f;
}

bool SpecialEvent::isChestReady() {
    // Exactly zero still counts as waiting.
    if (RemainingSeconds() >= 0.f) return false;
    if (auto* text = chestTimer.get()) text->text = "Ready";
    if (auto* button = chestButton.get()) {
        if (auto* image = button->GetComponent<engine::Image>()) image->sprite = interactableBtn;
        button->SetEnabled(true);
    }
    return true;
}

void SpecialEvent::ChestClick() {
    lastChestOpen = LocalTicksNow();
    engine::Prefs::SetString(myTimerPref, std::to_string(lastChestOpen));
    if (auto* button = chestButton.get()) button->interactable = false;
}

void SpecialEvent::Update() {
    engine::Button* button = chestButton.get();
    // A ready chest is not tested again until ChestClick clears the flag, so a wait changed
    // meanwhile has no effect before the next press.
    if (button && button->interactable) return;
    if (isChestReady()) {
        if (button) button->interactable = true;
        return;
    }
    if (auto* text = chestTimer.get()) text->text = ChestCountdownText(RemainingSeconds());
}

void SpecialEvent::SetWaitOfRegisteredChest(float ms) {
    // Only the length changes, not the starting moment: 10 seconds into a wait, setting 30000
    // leaves 20 seconds.
    if (SpecialEvent* chest = instance->get()) chest->msToWait = ms;
}

} // namespace game
