#pragma once
// "CharacterSelection": the rider page over the showroom, one rider on the turntable at a time.
namespace game {

void RegisterCharacterSelectionScene();

} // namespace game
