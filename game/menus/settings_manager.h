#pragma once
// SettingsManager: the settings page, a second page of the menu scene. Opening and closing it
// reloads nothing and runs no page action. Besides the sound toggle it carries the controller
// type: how the player drives (touch, keys or a game pad), stored so that every drive uses it.
#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"

#include <string>

namespace game {

class SettingsManager : public engine::Component {
public:
    static engine::AppStatic<engine::Ref<SettingsManager>> instance;

    engine::Ref<engine::Text> totalCoinsText;      // design-time
    engine::Ref<engine::Text> Text_ControllerType; // design-time, optional: the controller type's label

    void Awake() override;
    // Shows the current controller type each time the page opens.
    void OnEnable() override;
    // Shows the coin total.
    void Start() override;

    // The one handler of the page's buttons, by the button's name.
    void OnButtonClickEvent(const std::string& BtnName);
    // Shows the stored coin total.
    void RefreshCoins();
    // Shows the current controller type's label ("Touch", "Keyboard", "Game pad").
    void ShowControllerType();
};

} // namespace game
