/*
 * Turns input events into state that game code can poll once per frame. Key events set both the
 * held flag and an edge flag, and the edges last until OnRender, so a tap that begins and ends
 * between two frames is still seen. The Input functions read the current engine's state, most of
 * them through Open, which hides it while an overlay holds the input.
 */
#include "engine/input/input.h"

#include "engine/core/engine.h"

#include <algorithm>

namespace engine {

void InputState::SetKey(KeyCode key, bool down) {
    const int i = Index(key);
    // An edge is set only on a change, so repeated down events for a held key do not count as new
    // presses.
    if (down && !keys_[i]) downEdge_[i] = true;
    if (!down && keys_[i]) upEdge_[i] = true;
    keys_[i] = down;
}

void InputState::PointerDown(int id, Vector2 position) {
    for (auto& p : pointers_)
        if (p.id == id) {
            p.position = position;
            p.down = p.pressed = true;
            return;
        }
    pointers_.push_back({id, position, true, true, false});
}

void InputState::PointerMove(int id, Vector2 position) {
    for (auto& p : pointers_)
        if (p.id == id) p.position = position;
}

// The entry stays in the list until OnRender, so the game can still read the release and its
// position.
void InputState::PointerUp(int id, Vector2 position) {
    for (auto& p : pointers_)
        if (p.id == id) {
            p.position = position;
            p.down = false;
            p.released = true;
        }
}

void InputState::ReleaseAll() {
    // Going through SetKey gives an up edge to the keys that were held and to no others.
    for (int i = 0; i < kKeys; ++i)
        SetKey(static_cast<KeyCode>(i), false);
    for (auto& p : pointers_)
        if (p.down) {
            p.down = false;
            p.released = true;
        }
}

void InputState::OnRender() {
    downEdge_.fill(false);
    upEdge_.fill(false);
    // Lifted pointers are dropped only now, after a frame in which they could be read.
    std::erase_if(pointers_, [](const Pointer& p) { return !p.down; });
    for (auto& p : pointers_)
        p.pressed = false;
}

namespace Input {
static InputState& State() { return Engine::Current().Service<InputState>(); }
// The state the game may read: none while an overlay holds the input.
static const InputState* Open() {
    const InputState& s = State();
    return s.heldByOverlay ? nullptr : &s;
}
bool GetKey(KeyCode key) { return Open() && Open()->Key(key); }
bool GetKeyDown(KeyCode key) { return Open() && Open()->KeyDown(key); }
bool GetKeyUp(KeyCode key) { return Open() && Open()->KeyUp(key); }
bool BackPressed() { return GetKeyDown(KeyCode::Escape); }
const std::vector<Pointer>& pointers() {
    // Static because the caller receives a reference, which must stay valid after the return.
    static const std::vector<Pointer> none;
    return Open() ? Open()->pointers() : none;
}
Vector3 acceleration() { return Open() ? Open()->acceleration() : Vector3{0.f, 0.f, -1.f}; }
// This and touchScreenPresent describe the device, so they skip Open and answer even under an
// overlay.
bool gamepadConnected() { return State().gamepadConnected(); }
bool touchScreenPresent() { return State().touchScreen(); }
float GetAxis(GamepadAxis axis) { return Open() ? Open()->Axis(axis) : 0.f; }
bool GetButton(GamepadButton button) { return Open() && Open()->Button(button); }
} // namespace Input

} // namespace engine
