#pragma once
// UserAgreement: the terms page shown at start until the player accepts. Two ticks (privacy policy,
// terms of use) that flip on each tap, links to both documents, and the accept button.
#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace game {

class UserAgreement : public engine::Component {
public:
    engine::Ref<engine::GameObject> tickPP; // the privacy policy's tick mark
    engine::Ref<engine::GameObject> tickUA; // the terms of use's tick mark

    // Flip the visibility of a tick.
    void Checkbox_PP();
    void Checkbox_UA();
    // Open the privacy policy and the terms of use.
    void PPClicked();
    void AgreementClicked();
    // Accepts the terms (stored), moves the start-up on and hides the page. Ticks do not matter.
    void GuestBtnClicked();
};

} // namespace game
