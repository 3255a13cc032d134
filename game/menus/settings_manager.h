#pragma once
// SettingsManager: the settings page, a second page of the menu scene. Opening and closing it
// reloads nothing and runs no page action.
#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"

#include <string>

namespace game {

class SettingsManager : public engine::Component {
public:
    static engine::AppStatic<engine::Ref<SettingsManager>> instance;

    engine::Ref<engine::Text> totalCoinsText; // design-time

    void Awake() override;
    // Shows the coin total.
    void Start() override;

    // The one handler of the page's buttons, by the button's name.
    void OnButtonClickEvent(const std::string& BtnName);
    // Shows the stored coin total.
    void RefreshCoins();
};

} // namespace game
