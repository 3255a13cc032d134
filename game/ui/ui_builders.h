#pragma once
// Small helpers that scene builders use to lay out pages: a canvas, images, texts and buttons,
// each an object with its rectangle placed in canvas units (1920×1080, origin bottom-left).
#include "engine/core/object.h"
#include "engine/math/math_types.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <string>

namespace engine {
class GameObject;
}

namespace game::ui {

// A root object with a Canvas of the reference resolution.
engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0);
// An empty element: its pivot at `position` relative to the parent's centre, of `size`.
engine::GameObject* MakeElement(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                                engine::Vector2 size);
// An element that fills its parent.
engine::GameObject* MakeFill(engine::GameObject* parent, const std::string& name);
engine::Image* MakeImage(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                         engine::Vector2 size, engine::Color color, const std::string& sprite = {});
engine::Text* MakeText(engine::GameObject* parent, const std::string& name, const std::string& text,
                       engine::Vector2 position, engine::Vector2 size, int fontSize,
                       engine::Color color = engine::Colors::white,
                       engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// An image that clicks, with a centred label child named "Text".
engine::Button* MakeButton(engine::GameObject* parent, const std::string& name, const std::string& label,
                           engine::Vector2 position, engine::Vector2 size,
                           engine::Color color = engine::Color(0.95f, 0.55f, 0.1f, 1.f));

// Calls `method` with the page when the button clicks, as long as the page still exists.
template <class Page, class F> void BindClick(engine::Button* button, engine::Ref<Page> page, F method) {
    button->onClick.AddListener([page, method] {
        if (Page* p = page.get()) method(*p);
    });
}

} // namespace game::ui
