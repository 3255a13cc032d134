/*
 * Plays one finger on the interface by feeding pointer events to InputState and stepping the
 * engine, so taps take the same route as a player's. Named calls first resolve the name to an
 * element's centre in canvas units, then share one press routine with the point-based calls. That
 * routine notes what lies under the point, puts the pointer down, runs frames, lifts it and runs
 * one more frame. The lookups read the scene without stepping it.
 */
#include "tooling/ui/ui_test_driver.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/internal/ui_system.h"

namespace engine {

namespace {

// The canvas's own rectangle in canvas units.
Rect CanvasArea(const Canvas& canvas) { return {{0.f, 0.f}, canvas.referenceResolution}; }

// Strict comparisons, so rectangles that only touch do not overlap: x ranges 0..10 and 10..20 fail
// at 10 < 10.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::vector<GameObject*> Named(std::string_view name) {
    std::vector<GameObject*> out;
    for (Transform* t : GameObject::FindObjectsOfType<Transform>(true))
        if (t->gameObject()->name == name && !t->gameObject()->destroyRequested()) out.push_back(t->gameObject());
    return out;
}

// Stricter than overlapping: on a canvas 100 wide, an element spanning x 90..130 has its centre at
// 110 and is refused, though IsVisible could accept it.
bool CentreOnCanvas(GameObject& object) {
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    if (!canvas) return false;
    const Rect r = RectTransform::LayoutOf(object).CanvasRect();
    return r.HasArea() && CanvasArea(*canvas).Contains(r.center());
}

TapOutcome Press(Engine& engine, Vector2 point, float holdSeconds, float dt, GameObject* target = nullptr) {
    TapOutcome outcome;
    outcome.ok = true;
    outcome.point = point;
    outcome.target = target;
    auto& ui = engine.Service<UiSystem>();
    // Looked up before any frame runs, because the tap itself may change what lies here. A miss
    // leaves `pressed` unset, but the pointer is still sent and `ok` stays true.
    if (Graphic* hit = ui.Raycast(point)) {
        GameObject* pressed = hit->gameObject();
        outcome.pressed = pressed;
        outcome.pressedName = pressed->name;
        outcome.pressedTarget = target && pressed->transform()->IsChildOf(*target->transform());
    }
    auto& input = engine.Service<InputState>();
    input.PointerDown(UiTestDriver::kPointerId, point);
    if (holdSeconds > 0.f)
        engine.RunFor(holdSeconds, dt);
    else
        engine.Step(dt);
    // The frames above run with the pointer down, at least one even for a plain tap, so press and
    // release fall in separate frames.
    input.PointerUp(UiTestDriver::kPointerId, point);
    engine.Step(dt);
    return outcome;
}

TapOutcome PressNamed(Engine& engine, std::string_view name, float holdSeconds, float dt) {
    TapOutcome outcome;
    GameObject* target = UiTestDriver::FindTappable(name, &outcome.error);
    if (!target) return outcome;
    const Vector2 centre = RectTransform::LayoutOf(*target).CanvasRect().center();
    return Press(engine, centre, holdSeconds, dt, target);
}

} // namespace

GameObject* UiTestDriver::FindTappable(std::string_view name, std::string* whyNot) {
    auto& ui = Engine::Current().Service<UiSystem>();
    const auto& list = ui.DrawList();
    // Topmost first: the element a player would see on top.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (!(*it)->raycastTarget) continue;
        // Climbs from the graphic so that a button is found through its label; the canvas's own
        // name is tried before the climb stops.
        for (GameObject* o = (*it)->gameObject(); o; o = o->parentObject()) {
            if (o->name == name && CentreOnCanvas(*o)) return o;
            if (o->GetComponent<Canvas>()) break;
        }
    }
    if (whyNot) {
        const auto named = Named(name);
        bool active = false;
        for (GameObject* o : named)
            active = active || o->activeInHierarchy();
        if (named.empty())
            *whyNot = "no object named '" + std::string(name) + "'";
        else if (!active)
            *whyNot = "'" + std::string(name) + "' is not active";
        else
            *whyNot = "'" + std::string(name) + "' shows no tappable graphic on a canvas";
    }
    return nullptr;
}

bool UiTestDriver::IsVisible(std::string_view name) {
    for (GameObject* o : Named(name)) {
        if (!o->activeInHierarchy()) continue;
        const Canvas* canvas = o->GetComponentInParent<Canvas>();
        if (!canvas && !o->GetComponent<RectTransform>()) return true; // a scene object, not an element
        if (!canvas) continue;
        const Rect r = RectTransform::LayoutOf(*o).CanvasRect();
        // The canvas object itself skips the rectangle test.
        if (o->GetComponent<Canvas>() == nullptr && (!r.HasArea() || !Overlaps(r, CanvasArea(*canvas)))) continue;
        if (const Graphic* g = o->GetComponent<Graphic>(); g && (!g->enabled() || g->color.a <= 0.f)) continue;
        return true;
    }
    return false;
}

TapOutcome UiTestDriver::Tap(Engine& engine, std::string_view name, float dt) {
    return PressNamed(engine, name, 0.f, dt);
}

// No target is given, so `pressedTarget` stays false whatever is hit.
TapOutcome UiTestDriver::TapAt(Engine& engine, Vector2 point, float dt) { return Press(engine, point, 0.f, dt); }

TapOutcome UiTestDriver::Hold(Engine& engine, std::string_view name, float seconds, float dt) {
    return PressNamed(engine, name, seconds, dt);
}

TapOutcome UiTestDriver::HoldAt(Engine& engine, Vector2 point, float seconds, float dt) {
    return Press(engine, point, seconds, dt);
}

} // namespace engine
