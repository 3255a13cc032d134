#pragma once
// UiSystem: the interface service. It knows the canvases, gives the renderer their graphics in
// drawing order, finds the topmost pointer target under a point, and in the frame's input step
// turns pointer presses into pointer-down/up hooks and button clicks.
#include "engine/core/internal/subsystem.h"
#include "engine/core/object.h"
#include "engine/math/math_types.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class Button;
class Canvas;
class GameObject;
class Graphic;
struct Pointer;

class UiSystem : public Subsystem {
public:
    // Canvas bookkeeping (Canvas::OnEnable / OnDisable call these).
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    // The active root canvases (those with no canvas above them), lowest sortingOrder first;
    // equal orders keep the order in which they were enabled. The list is reused between calls.
    const std::vector<Canvas*>& Canvases();
    // Every active, enabled graphic of the root canvases in drawing order (later draws on top):
    // canvases as above, then each tree depth-first, a parent before its children, children in
    // sibling order. The list is reused between calls.
    const std::vector<Graphic*>& DrawList();
    // The topmost active, enabled graphic with raycastTarget whose rectangle has area and
    // contains the canvas point, or nullptr.
    Graphic* Raycast(Vector2 canvasPoint);
    // The button a press on `object` goes to: the nearest active, enabled Button at or above it.
    static Button* ButtonFor(GameObject* object);

    // Step 2: pointer-down to the topmost target under each new press (and to the button above
    // it), pointer-up to the same objects on release, and a click when the release lands on the
    // button that took the press.
    void OnInput() override;
    // A drag took over this pointer's press (a scrolling list): its release still sends
    // pointer-up, but clicks nothing.
    void CancelClick(int pointerId);
    // The scene's objects are gone: forget presses in flight.
    void OnSceneUnloaded() override;

private:
    struct Press {
        bool active = false;
        int pointerId = 0;
        Ref<GameObject> target;       // the object whose graphic was hit
        Ref<GameObject> buttonObject; // the button's object when it is not the target
        Ref<Button> button;
    };
    struct Entry {
        Ref<Canvas> canvas;
        std::uint64_t sequence = 0;
    };
    void PointerDown(const Pointer& pointer);
    void PointerUp(const Pointer& pointer);
    void Collect(GameObject& object);

    std::vector<Entry> canvases_;
    std::uint64_t nextSequence_ = 0;
    std::vector<Canvas*> sorted_;
    std::vector<Graphic*> drawList_;
    static constexpr int kMaxPresses = 10;
    std::array<Press, kMaxPresses> presses_{};
};

} // namespace engine
