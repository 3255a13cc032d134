#pragma once
// The interface the two garage pages share, over the showroom: the page theme's title, coin
// counter and back button without the backdrop (the stage shows through), the browse arrows, the
// name plate, the unlock button with its price and the line under it.
#include "engine/math/math_types.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace game::garage {

// A vehicle's or rider's name as its plate shows it: in capitals.
std::string DisplayName(std::string name);
// A canvas over the 3D stage with the title band, a darker band along the bottom for the buttons
// and the page title.
engine::GameObject* MakeShowroomPage(const std::string& canvasName, const std::string& title);
// A round arrow button at the side of the screen (`right` for the next arrow).
engine::Button* MakeArrowButton(engine::GameObject* canvas, const std::string& name, bool right);
// The name of what is on show, large, on a plate under the title (the text's parent).
engine::Text* MakeNamePlate(engine::GameObject* canvas, const std::string& name);
// The unlock button: "UNLOCK" with the coin icon and a price text named `costTextName`.
struct UnlockButton {
    engine::Button* button = nullptr;
    engine::Text* cost = nullptr;
};
UnlockButton MakeUnlockButton(engine::GameObject* parent, const std::string& name, const std::string& costTextName,
                              engine::Vector2 position);
// The "LOCKED" tag under the name plate, hidden until something locked is on show.
engine::GameObject* MakeLockedBadge(engine::GameObject* canvas);
// The line above the bottom buttons saying what unlocking takes (named "unlockHintText").
engine::Text* MakeUnlockHint(engine::GameObject* canvas);

} // namespace game::garage
