#pragma once
// SpecialEvent: the timed chest on the main menu. After a press (and whenever the chest starts)
// it waits `msToWait` milliseconds, showing a countdown; then it reads "Ready", takes its ready
// look and can be pressed again. The moment of the last press is stored under `myTimerPref` as
// local clock ticks in decimal.
#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <cstdint>
#include <string>

namespace game {

class SpecialEvent : public engine::Component {
public:
    enum class EventType : std::int32_t { none = 0, speciaEvent = 1 };

    // The chest that started last.
    static engine::AppStatic<engine::Ref<SpecialEvent>> instance;

    // Design-time.
    float msToWait = 5000.f; // the wait after a press, in milliseconds
    std::string myTimerPref; // the stored key of this chest
    EventType myEventType = EventType::speciaEvent;
    engine::SpriteRef interactableBtn; // the button's look once the chest is ready

    // Found when the chest starts.
    engine::Ref<engine::Button> chestButton;
    engine::Ref<engine::Text> chestTimer;
    std::uint64_t lastChestOpen = 0; // moment of the last press, local ticks

    // Registers, reads the stored moment and restarts the wait.
    void Start() override;
    // Waiting: turns ready once the wait has passed, else writes the countdown.
    void Update() override;

    // True once the wait has passed; puts the chest into its ready look.
    bool isChestReady();
    // Restarts the wait from now and stores the moment.
    void ChestClick();

    // The seconds of the wait still to go (negative once it has passed).
    float RemainingSeconds() const;

    // The level-complete page after a special-event drive: the registered chest waits `ms` from
    // its next test on. Nothing happens when no chest has started.
    static void SetWaitOfRegisteredChest(float ms);
};

// The countdown text for `remaining` seconds: "1h04m09s" (seconds rounded, so 59.6 s reads 0h00m60s).
std::string ChestCountdownText(float remaining);

} // namespace game
