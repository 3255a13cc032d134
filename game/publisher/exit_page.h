#pragma once
// ExitPage: the buttons of the two exit popups that the back key opens, one shown with a network
// (quit, stay, rate and three advert tiles) and one without (quit and stay).
#include "engine/core/app_static.h"
#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace game {

class ExitPage : public engine::Component {
public:
    static engine::AppStatic<engine::Ref<ExitPage>> _instance;

    engine::Ref<engine::GameObject> exitWithInternetPopup;
    engine::Ref<engine::GameObject> exitwithoutInternetPopup;

    // Quits the app.
    void Yes();
    // Stay and close on the with-network popup: hide it.
    void ExitWithInternet_NoBtnClicked();
    void CloseExitWithInternet();
    // Stay and close on the no-network popup: hide it.
    void ExitWithoutInternet_NoBtnClicked();
    void CloseExitWithoutInternet();
    // Opens the app's store page.
    void RateOurGameBtnClicked();
    // Open the links of exit adverts 1 to 3.
    void Game1Clicked();
    void Game2Clicked();
    void Game3Clicked();

    void Start() override;
};

} // namespace game
