#pragma once
// Every button of the game first plays the click, whatever its press then does: the button is
// made here with the click as its first listener. A handler that plays the click as well adds
// nothing, since the sound manager never restarts a click that is still sounding.
namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace game::ui {

// Adds a Button to `object` that plays the click (through the run's sound manager, when there is
// one) before any listener added later.
engine::Button* AddClickingButton(engine::GameObject* object);

} // namespace game::ui
