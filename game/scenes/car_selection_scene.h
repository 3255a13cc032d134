#pragma once
// "CarSelection": the vehicle page over the showroom with the play scene's vehicles in a row.
namespace game {

void RegisterCarSelectionScene();

} // namespace game
