#pragma once
// What both result pages do alike: the menu music when they open, the click and the hidden
// level-end advert before every button, and the three publisher buttons.
#include <string>

namespace game::results {

// Stops every source and starts the menu music, when a sound manager exists.
void StartMenuMusic();
// The click and the level-end cross-promotion advert hidden, each when its object exists.
void ButtonPreamble();
// "ShareBtn", "MoreGamesBtn" and "RateUsBtn" call the hub's link operations; true when
// `BtnName` was one of them.
bool RunPublisherButton(const std::string& BtnName);

} // namespace game::results
