#pragma once
// LevelFail: the level-fail page. It plays the menu music, shows the coin total and offers the
// ways back; it never changes the coins or the open levels.
#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"

#include <string>

namespace game {

class LevelFail : public engine::Component {
public:
    static engine::AppStatic<engine::Ref<LevelFail>> instance;

    engine::Ref<engine::Text> totalCoinsText; // design-time

    // Becomes the instance.
    void Awake() override;
    // The page opens: music, the coin total, the page action.
    void Start() override;

    // Every button of the page, told apart by its name ("RetryBtn", "HomeBtn", "CarsBtn",
    // "ShareBtn", "MoreGamesBtn", "RateUsBtn").
    void OnButtonClickEvent(const std::string& BtnName);

private:
    bool leaving_ = false; // a button has sent the player off the page
};

} // namespace game
