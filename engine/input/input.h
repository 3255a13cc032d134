#pragma once
// Input: this frame's keys, pointers, gamepad axes and device tilt. A backend (or a script, or a
// test) writes the state through InputState before the frame's input step; game code reads it
// through the static Input functions.
#include "engine/core/internal/subsystem.h"
#include "engine/math/math_types.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

enum class KeyCode : std::uint8_t {
    None,
    Escape, // also the phone's back key
    Space,
    Return,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    W,
    A,
    S,
    D,
    C,
    Q,
    E,
    R,
    P,
    LeftShift,
    F11,
    Count
};

enum class GamepadAxis : std::uint8_t { LeftX, LeftY, TriggerLeft, TriggerRight, Count };
enum class GamepadButton : std::uint8_t { South, East, West, North, Start, Back, LeftShoulder, RightShoulder, Count };

struct Pointer {
    int id = 0;            // 0 for the mouse, fingers from 1
    Vector2 position{};    // canvas units (1920×1080 reference), origin bottom-left
    bool down = false;     // held this frame
    bool pressed = false;  // went down this frame
    bool released = false; // went up this frame
};

// The writable side. One per engine (Engine::Service<InputState>()).
class InputState : public Subsystem {
public:
    // Called by whoever feeds input, before the frame is stepped.
    void SetKey(KeyCode key, bool down);
    void PointerDown(int id, Vector2 position);
    void PointerMove(int id, Vector2 position);
    void PointerUp(int id, Vector2 position);
    void SetAcceleration(Vector3 acceleration) { acceleration_ = acceleration; }
    void SetGamepadConnected(bool connected) { gamepadConnected_ = connected; }
    void SetGamepadAxis(GamepadAxis axis, float value) { axes_[static_cast<int>(axis)] = value; }
    void SetGamepadButton(GamepadButton button, bool down) { buttons_[static_cast<int>(button)] = down; }
    // Whether the device has a touch screen (the window backend asks the system; scripted and
    // headless runs count as touch, as their presses are fingers).
    void SetTouchScreen(bool present) { touchScreen_ = present; }
    // Releases every key and pointer (focus loss).
    void ReleaseAll();
    // While set (an advert covers the screen), the game's Input reads see no keys, pointers,
    // pad or tilt; the interface toolkit still routes presses, so only the covering overlay hears them.
    bool heldByOverlay = false;

    // Held now, or tapped since the last frame (a tap between two frames still counts once).
    bool Key(KeyCode key) const { return keys_[Index(key)] || downEdge_[Index(key)]; }
    bool KeyDown(KeyCode key) const { return downEdge_[Index(key)]; }
    bool KeyUp(KeyCode key) const { return upEdge_[Index(key)]; }
    const std::vector<Pointer>& pointers() const { return pointers_; }
    Vector3 acceleration() const { return acceleration_; }
    bool gamepadConnected() const { return gamepadConnected_; }
    bool touchScreen() const { return touchScreen_; }
    float Axis(GamepadAxis axis) const { return axes_[static_cast<int>(axis)]; }
    bool Button(GamepadButton button) const { return buttons_[static_cast<int>(button)]; }

    // End of frame: the edges have been seen; finished pointers go.
    void OnRender() override;

private:
    static int Index(KeyCode k) { return static_cast<int>(k); }
    static constexpr int kKeys = static_cast<int>(KeyCode::Count);
    std::array<bool, kKeys> keys_{};
    std::array<bool, kKeys> downEdge_{};
    std::array<bool, kKeys> upEdge_{};
    std::vector<Pointer> pointers_;
    Vector3 acceleration_{0.f, 0.f, -1.f}; // lying flat
    bool gamepadConnected_ = false;
    bool touchScreen_ = true;
    std::array<float, static_cast<int>(GamepadAxis::Count)> axes_{};
    std::array<bool, static_cast<int>(GamepadButton::Count)> buttons_{};
};

namespace Input {
bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
// The phone's back key (Escape on a desktop) went down this frame.
bool BackPressed();
const std::vector<Pointer>& pointers();
Vector3 acceleration();
bool gamepadConnected();
// The device has a touch screen.
bool touchScreenPresent();
float GetAxis(GamepadAxis axis);
bool GetButton(GamepadButton button);
} // namespace Input

} // namespace engine
