#pragma once
// UiTestDriver: taps and holds that go through the real pointer path (InputState → the frame's
// input step → UiSystem), for tests and the script runner. Each call steps the engine.
#include "engine/core/object.h"
#include "engine/math/math_types.h"

#include <string>
#include <string_view>

namespace engine {

class Engine;
class GameObject;

struct TapOutcome {
    bool ok = false;
    std::string error;          // why nothing was tapped (when !ok)
    Ref<GameObject> target;     // the element that was asked for
    Ref<GameObject> pressed;    // the element that took the press (a covering element may take it)
    std::string pressedName;    // its name, kept in case the tap changed the scene
    bool pressedTarget = false; // the press landed on the target or inside it (not on a cover)
    Vector2 point{0.f};         // where the pointer went down, in canvas units
};

class UiTestDriver {
public:
    static constexpr int kPointerId = 1; // one finger
    static constexpr float kFrame = 1.f / 60.f;

    // The topmost active element with this name that shows a raycast-target graphic (its own or a
    // descendant's) and whose rectangle has area with its centre on its canvas; nullptr if none,
    // with the reason in `whyNot`.
    static GameObject* FindTappable(std::string_view name, std::string* whyNot = nullptr);
    // True when an active object with this name shows: for an interface element its rectangle has
    // area and overlaps its canvas, and its own graphic (if it has one) is enabled and not fully
    // transparent. Objects outside interface trees only need to be active.
    static bool IsVisible(std::string_view name);

    // Presses the centre of the named element, steps a frame, releases, steps a frame.
    static TapOutcome Tap(Engine& engine, std::string_view name, float dt = kFrame);
    // The same at a canvas point.
    static TapOutcome TapAt(Engine& engine, Vector2 point, float dt = kFrame);
    // Presses the named element, keeps it down for `seconds` of frames, releases, steps a frame.
    static TapOutcome Hold(Engine& engine, std::string_view name, float seconds, float dt = kFrame);
    static TapOutcome HoldAt(Engine& engine, Vector2 point, float seconds, float dt = kFrame);
};

} // namespace engine
