#include "engine/ui/internal/ui_system.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

#include <algorithm>

namespace engine {

namespace {

bool IsRootCanvas(const Canvas& canvas) {
    const GameObject* parent = canvas.gameObject()->parentObject();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

// Calls `hook` on every live component of the object; indexed, as hooks may add components.
template <class Hook> void Deliver(GameObject* object, Hook hook) {
    if (!object || object->destroyRequested()) return;
    const auto& components = object->components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->isActiveAndEnabled() && !c->destroyRequested()) hook(*c);
    }
}

} // namespace

void UiSystem::AddCanvas(Canvas& canvas) {
    for (auto& e : canvases_)
        if (e.canvas.get() == &canvas) return;
    canvases_.push_back({Ref<Canvas>(&canvas), nextSequence_++});
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Entry& e) { return e.canvas.get() == &canvas || !e.canvas; });
}

const std::vector<Canvas*>& UiSystem::Canvases() {
    sorted_.clear();
    std::erase_if(canvases_, [](const Entry& e) { return !e.canvas; });
    for (auto& e : canvases_) {
        Canvas* c = e.canvas.get();
        if (c->isActiveAndEnabled() && !c->gameObject()->destroyRequested() && IsRootCanvas(*c)) sorted_.push_back(c);
    }
    // canvases_ is in enabling order, so a stable sort keeps that order among equal orders.
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return sorted_;
}

void UiSystem::Collect(GameObject& object) {
    if (!object.activeInHierarchy() || object.destroyRequested()) return;
    for (const auto& c : object.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled() && !g->destroyRequested())
            drawList_.push_back(g);
    for (Transform* child : object.transform()->children())
        Collect(*child->gameObject());
}

const std::vector<Graphic*>& UiSystem::DrawList() {
    drawList_.clear();
    for (Canvas* canvas : Canvases())
        Collect(*canvas->gameObject());
    return drawList_;
}

Graphic* UiSystem::Raycast(Vector2 point) {
    const auto& list = DrawList();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (!(*it)->raycastTarget) continue;
        // An element shrunk to nothing (scale 0 while it waits for its pop) covers no point, not
        // even its own pivot, so it cannot swallow a press meant for what lies below.
        const Rect r = (*it)->canvasRect();
        if (r.HasArea() && r.Contains(point)) return *it;
    }
    return nullptr;
}

Button* UiSystem::ButtonFor(GameObject* object) {
    for (GameObject* o = object; o; o = o->parentObject()) {
        for (const auto& c : o->components())
            if (auto* b = dynamic_cast<Button*>(c.get()); b && b->isActiveAndEnabled() && !b->destroyRequested())
                return b;
        if (o->GetComponent<Canvas>()) break; // presses do not leave their canvas
    }
    return nullptr;
}

void UiSystem::OnInput() {
    auto* input = Engine::Current().FindService<InputState>();
    if (!input) return;
    // Indexed and copied: a hook may feed input or create services while we walk.
    for (std::size_t i = 0; i < input->pointers().size(); ++i) {
        const Pointer pointer = input->pointers()[i];
        if (pointer.pressed) PointerDown(pointer);
        if (pointer.released) PointerUp(pointer);
    }
}

void UiSystem::PointerDown(const Pointer& pointer) {
    Graphic* hit = Raycast(pointer.position);
    if (!hit) return;
    Press* slot = nullptr;
    for (auto& p : presses_)
        if (p.active && p.pointerId == pointer.id) slot = &p; // a press that never saw its release
    for (auto& p : presses_)
        if (!slot && !p.active) slot = &p;
    if (!slot) return; // more fingers than we track: ignore the extra ones
    GameObject* target = hit->gameObject();
    Button* button = ButtonFor(target);
    GameObject* buttonObject = button && button->gameObject() != target ? button->gameObject() : nullptr;
    *slot = {true, pointer.id, Ref<GameObject>(target), Ref<GameObject>(buttonObject), Ref<Button>(button)};
    const PointerEventData data{pointer.id, pointer.position};
    Deliver(target, [&](Component& c) { c.OnPointerDown(data); });
    Deliver(buttonObject, [&](Component& c) { c.OnPointerDown(data); });
}

void UiSystem::PointerUp(const Pointer& pointer) {
    Press* press = nullptr;
    for (auto& p : presses_)
        if (p.active && p.pointerId == pointer.id) press = &p;
    if (!press) return;
    const Press taken = *press;
    press->active = false;
    const PointerEventData data{pointer.id, pointer.position};
    Deliver(taken.target.get(), [&](Component& c) { c.OnPointerUp(data); });
    Deliver(taken.buttonObject.get(), [&](Component& c) { c.OnPointerUp(data); });
    Button* pressed = taken.button.get();
    if (!pressed) return;
    Graphic* hit = Raycast(pointer.position);
    if (hit && ButtonFor(hit->gameObject()) == pressed) pressed->Press();
}

void UiSystem::CancelClick(int pointerId) {
    for (auto& p : presses_)
        if (p.active && p.pointerId == pointerId) p.button = nullptr;
}

void UiSystem::OnSceneUnloaded() {
    for (auto& p : presses_)
        p = {};
}

} // namespace engine
