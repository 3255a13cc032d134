/*
 * Builds interface objects in layers: MakeElement creates a child with its rectangle, MakeImage
 * and MakeText put a graphic on such a child, and MakeButton joins an image, the click listener
 * and a label. The image, text and button builders return the component, whose gameObject() gives
 * the object to hang further children on.
 */
#include "game/ui/ui_builders.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "game/ui/clicking_button.h"

namespace game::ui {

using engine::GameObject;
using engine::Vector2;

GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
    auto* go = GameObject::Create(name);
    go->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return go;
}

GameObject* MakeElement(GameObject* parent, const std::string& name, Vector2 position, Vector2 size) {
    auto* go = GameObject::Create(name, parent);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return go;
}

// Takes no position or size because Stretch ties the rectangle to the parent's.
GameObject* MakeFill(GameObject* parent, const std::string& name) {
    auto* go = GameObject::Create(name, parent);
    go->AddComponent<engine::RectTransform>()->Stretch();
    return go;
}

engine::Image* MakeImage(GameObject* parent, const std::string& name, Vector2 position, Vector2 size,
                         engine::Color color, const std::string& sprite) {
    auto* image = MakeElement(parent, name, position, size)->AddComponent<engine::Image>();
    image->color = color;
    image->sprite.name = sprite;
    return image;
}

engine::Text* MakeText(GameObject* parent, const std::string& name, const std::string& text, Vector2 position,
                       Vector2 size, int fontSize, engine::Color color, engine::TextAnchor alignment) {
    auto* t = MakeElement(parent, name, position, size)->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    t->raycastTarget = false; // labels never cover what they sit on
    return t;
}

engine::Button* MakeButton(GameObject* parent, const std::string& name, const std::string& label, Vector2 position,
                           Vector2 size, engine::Color color) {
    // The image comes first because its object carries both the Button and the label.
    auto* image = MakeImage(parent, name, position, size, color, "button");
    auto* button = AddClickingButton(image->gameObject());
    // The label has the button's full size at offset 0, so its default centred alignment centres
    // it on the button. The font is 45% of the height, cut to a whole number: a height of 50 gives
    // 22.
    auto* text = MakeText(image->gameObject(), "Text", label, Vector2(0.f), size, static_cast<int>(size.y * 0.45f));
    (void)text;
    return button;
}

} // namespace game::ui
