#pragma once
// VARNMoreGames: the more-games component. One object for the whole run, created in the first
// scene beside the hub; pages reach it through `instance`.
#include "engine/core/app_static.h"
#include "engine/core/component.h"

namespace game {

class VARNMoreGames : public engine::Component {
public:
    static engine::AppStatic<engine::Ref<VARNMoreGames>> instance;

    // Hides the level-end cross-promotion advert.
    void DisableLCAd();
    // Shows one randomly drawn small more-games icon.
    void EnableRandomMGIcon();
    // Hides the small more-games icon.
    void DisableRandomMGIcon();

    void Awake() override;
};

} // namespace game
