#include "tooling/scenes/scene_elements.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/internal/ui_system.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "engine/vehicle/touch_button.h"
#include "engine/vehicle/touch_steering_wheel.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>

namespace game {

namespace {

using engine::GameObject;

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

bool NamedAsPage(std::string_view name) {
    for (std::string_view tail : {"Page", "page", "Popup", "popup", "Obj"})
        if (EndsWith(name, tail)) return true;
    return false;
}

// A panel with a name of its own that waits hidden is a popup; a bare "Panel" is a page's backing.
bool HiddenPanel(const GameObject& o) { return EndsWith(o.name, "Panel") && o.name != "Panel" && !o.activeSelf(); }

bool IsCanvasRoot(const GameObject& o) { return o.GetComponent<engine::Canvas>() != nullptr; }

// A press on it does something: a button, or one of the drive's touch widgets (pedals, wheel).
bool IsTapTarget(const GameObject& o) {
    return o.GetComponent<engine::Button>() || o.GetComponent<engine::TouchButton>() ||
           o.GetComponent<engine::TouchSteeringWheel>();
}

// A text a script reads by its own name; a button's label ("Text") is read through the button.
bool IsNamedText(const GameObject& o) { return o.GetComponent<engine::Text>() && o.name != "Text" && !o.name.empty(); }

bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The same test as the script's expect-visible, for this one object.
bool Shown(const GameObject& o, const engine::Canvas& canvas, const engine::Rect& rect) {
    if (!o.activeInHierarchy()) return false;
    if (!rect.HasArea() || !Overlaps(rect, {{0.f, 0.f}, canvas.referenceResolution})) return false;
    const engine::Graphic* g = o.GetComponent<engine::Graphic>();
    return !g || (g->enabled() && g->color.a > 0.f);
}

bool InsideMask(const GameObject& o) {
    for (const GameObject* p = o.parentObject(); p; p = p->parentObject())
        if (p->GetComponent<engine::RectMask>()) return true;
    return false;
}

// Opaque enough to hide what lies below it (a dimmed screen behind a popup counts).
constexpr float kCoveringAlpha = 0.5f;

// True when an image drawn after the element, outside the element's own tree, lies over its centre.
bool Covered(const GameObject& o, const engine::Rect& rect, const std::vector<engine::Graphic*>& drawList) {
    const engine::Graphic* own = o.GetComponent<engine::Graphic>();
    auto at = std::find(drawList.begin(), drawList.end(), own);
    if (at == drawList.end()) return false;
    for (auto it = at + 1; it != drawList.end(); ++it) {
        const engine::Graphic* g = *it;
        if (!dynamic_cast<const engine::Image*>(g) || g->color.a < kCoveringAlpha) continue;
        if (g->transform()->IsChildOf(*o.transform())) continue;
        if (g->canvasRect().Contains(rect.center())) return true;
    }
    return false;
}

struct Walk {
    std::vector<engine::Graphic*> drawList;
    std::vector<SceneElement> out;
    std::set<std::pair<std::string, std::string>> seen; // (page, name)

    void Visit(const GameObject& o, const engine::Canvas& canvas) {
        const bool tap = IsTapTarget(o);
        if (tap || IsNamedText(o)) Add(o, canvas, tap ? ElementKind::tap : ElementKind::text);
        for (engine::Transform* child : o.transform()->children())
            Visit(*child->gameObject(), canvas);
    }

    void Add(const GameObject& o, const engine::Canvas& canvas, ElementKind kind) {
        SceneElement e;
        e.name = o.name;
        e.page = PageOf(o);
        if (!seen.insert({e.page, e.name}).second) return;
        e.kind = kind;
        e.rect = engine::RectTransform::LayoutOf(o).CanvasRect();
        e.shown = Shown(o, canvas, e.rect);
        e.persistent = o.survivesSceneLoads();
        if (const auto* button = o.GetComponent<engine::Button>()) e.interactable = button->interactable;
        // An empty text draws nothing (a status line before its first message).
        const auto* text = o.GetComponent<engine::Text>();
        e.hasGraphic = o.GetComponent<engine::Graphic>() != nullptr && !(text && text->text.empty());
        e.clipped = InsideMask(o);
        e.covered = e.shown && Covered(o, e.rect, drawList);
        out.push_back(std::move(e));
    }
};

} // namespace

std::string PageOf(const GameObject& element) {
    for (const GameObject* o = element.parentObject(); o; o = o->parentObject()) {
        if (IsCanvasRoot(*o)) return "";
        if (NamedAsPage(o->name) || HiddenPanel(*o)) return o->name;
        // A screen of its own: a child of the canvas that covers all of it.
        const GameObject* parent = o->parentObject();
        if (parent && IsCanvasRoot(*parent)) {
            const engine::Rect r = engine::RectTransform::LayoutOf(*o).CanvasRect();
            const engine::Rect canvas = engine::RectTransform::LayoutOf(*parent).CanvasRect();
            if (r.min == canvas.min && r.max == canvas.max) return o->name;
        }
    }
    return "";
}

std::vector<SceneElement> CollectSceneElements() {
    Walk walk;
    walk.drawList = engine::Engine::Current().Service<engine::UiSystem>().DrawList();
    for (engine::Transform* t : GameObject::FindObjectsOfType<engine::Transform>(true)) {
        GameObject* o = t->gameObject();
        const auto* canvas = o->GetComponent<engine::Canvas>();
        // Canvases nested in another tree are walked with their root.
        if (!canvas || o->destroyRequested() ||
            (o->parentObject() && o->parentObject()->GetComponentInParent<engine::Canvas>()))
            continue;
        walk.Visit(*o, *canvas);
    }
    return std::move(walk.out);
}

} // namespace game
