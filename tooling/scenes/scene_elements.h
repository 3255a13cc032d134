#pragma once
// The names a script can tap or read on the scene that is open now: buttons and the drive's touch
// widgets, named texts, and the pages and popups they sit on — shown or waiting behind a tap.
// The README's element lists and the per-scene screen test both read them from here.
#include "engine/ui/rect_transform.h"

#include <string>
#include <vector>

namespace game {

enum class ElementKind { tap, text };

struct SceneElement {
    std::string name;
    std::string page; // the page or popup it sits on ("" when it sits on the canvas itself)
    ElementKind kind = ElementKind::tap;
    bool shown = false;       // active, with area on its canvas, its own graphic enabled and not clear
    bool persistent = false;  // built by the start-up flow and kept across scene loads (the publisher hub)
    engine::Rect rect;        // in canvas units (1920 × 1080, origin bottom-left)
    bool interactable = true; // a button that clicks (locked ones take the press and do nothing)
    bool hasGraphic = false;  // draws something itself (an image or a text)
    bool clipped = false;     // sits inside a scrolling mask, so part of it may be cut away
    bool covered = false;     // shown, but an opaque image drawn later (a popup, a dimmed screen) lies over its centre
};

// Every element of the active scene's interface trees (inactive pages included), in the order of
// the hierarchy: depth first, children in order. Each name appears once per page.
std::vector<SceneElement> CollectSceneElements();

// The page an element belongs to: the nearest object above it named as a page or popup ("...Page",
// "...Popup", "...Obj"), a named panel that waits hidden, or a child of the canvas covering all of it.
std::string PageOf(const engine::GameObject& element);

} // namespace game
