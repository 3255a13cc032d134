#pragma once
// Small builders for interface trees in tests: a canvas and rectangles placed by their centre.
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace ui_testing {

inline engine::GameObject* MakeCanvas(const char* name = "Canvas", int sortingOrder = 0) {
    auto* go = engine::GameObject::Create(name);
    go->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return go;
}

// An element anchored at its parent's bottom-left corner, centred on `centre` (parent units).
inline engine::RectTransform* Place(engine::GameObject* go, engine::Vector2 centre, engine::Vector2 size) {
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.f, 0.f};
    rt->anchoredPosition = centre;
    rt->sizeDelta = size;
    return rt;
}

inline engine::Image* MakeImage(const char* name, engine::GameObject* parent, engine::Vector2 centre,
                                engine::Vector2 size) {
    auto* go = engine::GameObject::Create(name, parent);
    Place(go, centre, size);
    return go->AddComponent<engine::Image>();
}

} // namespace ui_testing
