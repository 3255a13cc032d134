#pragma once
// "MenuScene": the main menu and, beside it, the settings page.
namespace game {

void RegisterMenuScene();

} // namespace game
