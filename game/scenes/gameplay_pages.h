#pragma once
// The in-level interface of the play scene: the on-screen controls canvas, the level timer, the
// free-roam timer and score panels, the mission popup, the pause page, the extra-chance popup,
// the free-roam result popup, the character button with its ticks and the reset buttons. Each
// page carries its entrance member; every button is routed to the play-scene controller.
namespace game {
class InGameManager;
}

namespace game::play {

// Builds the pages and sets the controller's interface fields to them.
void BuildPlayPages(InGameManager& manager);

} // namespace game::play
