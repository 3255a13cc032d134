#pragma once
// The game's own material for the house adverts: promotion posters composed from the game's
// art, and garage vehicles for the rewarded video's turntable. Read from assets/rewards.json.
namespace game {

// Hands the posters, captions, vehicles and timings to the adverts package (once per process).
void RegisterHouseAdCreatives();

} // namespace game
