#pragma once
// The look every page between drives shares: one palette, a backdrop, a title bar, the coin
// counter and the round back button, so that the menus, the garage and the result pages read as
// one game. Sizes are in canvas units (1920×1080, origin at the canvas centre for positions).
#include "engine/math/math_types.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game::theme {

// Palette: a deep night-blue backdrop, lighter panels, orange for the main action, teal for
// the second one, green for "go", red for "no", gold for coins and titles.
inline const engine::Color kBackdropTop{0.07f, 0.13f, 0.27f, 1.f};
inline const engine::Color kBackdropBottom{0.02f, 0.04f, 0.10f, 1.f};
inline const engine::Color kPanel{0.12f, 0.2f, 0.36f, 0.96f};
inline const engine::Color kPanelEdge{0.32f, 0.55f, 0.9f, 1.f};
inline const engine::Color kPrimary{0.98f, 0.56f, 0.1f, 1.f};
inline const engine::Color kSecondary{0.1f, 0.65f, 0.75f, 1.f};
inline const engine::Color kGo{0.2f, 0.75f, 0.3f, 1.f};
inline const engine::Color kStop{0.85f, 0.22f, 0.2f, 1.f};
inline const engine::Color kGold{1.f, 0.82f, 0.2f, 1.f};
inline const engine::Color kTextLight{0.95f, 0.97f, 1.f, 1.f};
inline const engine::Color kTextDim{0.65f, 0.72f, 0.85f, 1.f};

inline constexpr int kTitleFontSize = 88;
inline constexpr int kHeadingFontSize = 60;
inline constexpr int kBodyFontSize = 44;
inline constexpr int kButtonFontSize = 50;

// A canvas filling the screen with the backdrop: a vertical gradient of the palette's two blues.
engine::GameObject* MakePage(const std::string& canvasName, int sortingOrder = 0);
// The page title centred at the top, in gold, on a darker band; returns its text.
engine::Text* MakeTitle(engine::GameObject* canvas, const std::string& title);
// A rounded panel with a lighter edge; children are laid out relative to its centre.
engine::GameObject* MakePanel(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                              engine::Vector2 size);
// The coin counter, top right: the coin icon and a text named `textName` showing `coins`.
engine::Text* MakeCoinCounter(engine::GameObject* canvas, int coins, const std::string& textName = "totalCoinsText");
// A page button in the theme's style: a rounded tinted plate with its label (and an icon
// sprite left of the label when one is given). The button reacts to presses by scaling.
engine::Button* MakePageButton(engine::GameObject* parent, const std::string& name, const std::string& label,
                               engine::Vector2 position, engine::Vector2 size, engine::Color color = kPrimary,
                               const std::string& iconSprite = {});
// The round back button at the top left, showing the back arrow.
engine::Button* MakeBackButton(engine::GameObject* canvas, const std::string& name = "BackBtn");

} // namespace game::theme
