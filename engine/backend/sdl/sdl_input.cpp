/*
 * Drains SDL's event queue once per OnInput and turns it into the engine's InputState: keys,
 * pointers on the 1920 × 1080 canvas, one gamepad and the acceleration. Pointer 0 is the mouse and
 * fingers take the numbers from 1 up. The Queue methods push made-up events into the same queue,
 * so they take the path of real ones and count from the next drain. Without an accelerometer, Q
 * and E stand in for leaning the device. Window events go on to SdlWindow, and focus changes to
 * Application.
 */
#include "engine/backend/sdl/sdl_input.h"

#include "engine/backend/sdl/sdl_window.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/device/app_focus.h"
#include "engine/device/device.h"
#include "engine/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr Vector2 kReference{1920.f, 1080.f};

// Keys the game does not use give None, which OnInput drops. QueueKey searches this mapping
// backwards, so a key needs a case here before it can be queued.
KeyCode MapKey(SDL_Scancode code) {
    switch (code) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: // the phone's back key
        return KeyCode::Escape;
    case SDL_SCANCODE_SPACE:
        return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return KeyCode::Return;
    case SDL_SCANCODE_UP:
        return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
        return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT:
        return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
        return KeyCode::RightArrow;
    case SDL_SCANCODE_W:
        return KeyCode::W;
    case SDL_SCANCODE_A:
        return KeyCode::A;
    case SDL_SCANCODE_S:
        return KeyCode::S;
    case SDL_SCANCODE_D:
        return KeyCode::D;
    case SDL_SCANCODE_C:
        return KeyCode::C;
    case SDL_SCANCODE_Q:
        return KeyCode::Q;
    case SDL_SCANCODE_E:
        return KeyCode::E;
    case SDL_SCANCODE_R:
        return KeyCode::R;
    case SDL_SCANCODE_P:
        return KeyCode::P;
    case SDL_SCANCODE_LSHIFT:
        return KeyCode::LeftShift;
    case SDL_SCANCODE_F11:
        return KeyCode::F11;
    default:
        return KeyCode::None;
    }
}

// Writes `out` only when it returns true. The right stick has no case, so its motion is ignored.
bool MapAxis(Uint8 axis, GamepadAxis& out) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        out = GamepadAxis::LeftX;
        return true;
    case SDL_CONTROLLER_AXIS_LEFTY:
        out = GamepadAxis::LeftY;
        return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        out = GamepadAxis::TriggerLeft;
        return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        out = GamepadAxis::TriggerRight;
        return true;
    default:
        return false;
    }
}

bool MapButton(Uint8 button, GamepadButton& out) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        out = GamepadButton::South;
        return true;
    case SDL_CONTROLLER_BUTTON_B:
        out = GamepadButton::East;
        return true;
    case SDL_CONTROLLER_BUTTON_X:
        out = GamepadButton::West;
        return true;
    case SDL_CONTROLLER_BUTTON_Y:
        out = GamepadButton::North;
        return true;
    case SDL_CONTROLLER_BUTTON_START:
        out = GamepadButton::Start;
        return true;
    case SDL_CONTROLLER_BUTTON_BACK:
        out = GamepadButton::Back;
        return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        out = GamepadButton::LeftShoulder;
        return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        out = GamepadButton::RightShoulder;
        return true;
    default:
        return false;
    }
}

// The clamp matters at one end: -32768 / 32767 falls just below -1. A LeftY of -32768 (stick fully
// up) becomes 1, and a raw 2000 is about 0.06, inside the dead zone, so it reads 0.
float AxisValue(GamepadAxis axis, Sint16 raw) {
    const float v = std::clamp(static_cast<float>(raw) / 32767.f, -1.f, 1.f);
    // Stick up reads positive, as the game's vertical axis expects; a small dead zone stops drift.
    const float signedValue = axis == GamepadAxis::LeftY ? -v : v;
    return std::abs(signedValue) < 0.08f ? 0.f : signedValue;
}
} // namespace

SdlInput::SdlInput(SdlWindow& window) : window_(window) {
    started_ = SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) == 0;
    if (!started_) {
        Log("input", std::string("controllers and sensors unavailable: ") + SDL_GetError());
        started_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    }
    // Fingers arrive as fingers; the mouse events SDL makes up from them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The other direction too: a click that also came as a finger would press pointer 0 and a
    // finger's pointer together.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Android then delivers the back button as SDL_SCANCODE_AC_BACK, which MapKey turns into
    // Escape, instead of leaving the game.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Keeps the first accelerometer that opens. If none does, accelerometer_ stays null and
    // OnInput uses the key tilt.
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            accelerometer_ = SDL_SensorOpen(i);
            if (accelerometer_) break;
        }
    OpenControllers();
    // A desktop without a touch screen drives with keys or a pad from the first start.
    Engine::Current().Service<InputState>().SetTouchScreen(SDL_GetNumTouchDevices() > 0);
}

// The controller and the sensor are closed before the subsystems they belong to are shut down.
SdlInput::~SdlInput() {
    if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
    if (accelerometer_) SDL_SensorClose(static_cast<SDL_Sensor*>(accelerometer_));
    if (started_) SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

// Holds one controller at a time, the first that opens. While one is held a further call does
// nothing, so the added event of a second pad changes nothing. The connected flag is set even when
// no pad is found, which is how a removal reaches the game.
void SdlInput::OpenControllers() {
    if (controller_) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) {
            controller_ = SDL_GameControllerOpen(i);
            if (controller_) break;
        }
    Engine::Current().Service<InputState>().SetGamepadConnected(controller_ != nullptr);
}

// Takes window pixels from the top left, as SDL reports them. `which` stays 0, so OnInput does not
// mistake the event for a touch's mouse event.
void SdlInput::QueueMouseButton(int windowX, int windowY, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = windowX;
    e.button.y = windowY;
    SDL_PushEvent(&e);
}

// Uses the lowest scancode that maps to `key`, so Return goes out as the main Enter key and not
// the keypad's. The modifiers stay empty, so it cannot read as Alt+Enter, but a queued F11 press
// does toggle fullscreen.
void SdlInput::QueueKey(KeyCode key, bool down) {
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code)
        if (MapKey(static_cast<SDL_Scancode>(code)) == key) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = static_cast<SDL_Scancode>(code);
            SDL_PushEvent(&e);
            return;
        }
}

// Phase 0 is down, 1 is a move and any other value is up. `x` and `y` are fractions of the window
// from its top left. A move or an up without an earlier down is dropped, as the finger has no
// slot.
void SdlInput::QueueFinger(std::int64_t fingerId, float x, float y, int phase) {
    SDL_Event e{};
    e.type = phase == 0 ? SDL_FINGERDOWN : phase == 1 ? SDL_FINGERMOTION : SDL_FINGERUP;
    e.tfinger.fingerId = fingerId;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

// Canvas positions count up from the bottom left, window ones down from the top left, hence h - y.
// In a 1920 × 1200 window the scale is 1 and the offset (0, 60), so the window point (100, 60)
// gives (100, 1080), the canvas's top edge. Points on the bars beside the canvas fall outside its
// range. Sizes below 1 count as 1, so the scale is never zero.
Vector2 SdlInput::WindowToCanvas(float x, float y, int windowWidth, int windowHeight) {
    const float w = static_cast<float>(std::max(windowWidth, 1)), h = static_cast<float>(std::max(windowHeight, 1));
    // The same fit as the canvases: uniform scale, centred.
    const float scale = std::min(w / kReference.x, h / kReference.y);
    const Vector2 offset = (Vector2{w, h} - kReference * scale) * 0.5f;
    return (Vector2{x, h - y} - offset) / scale;
}

// Returns the finger's pointer number, its slot plus 1 because 0 is the mouse; here 0 means no
// slot. Only a finger going down may claim one, so stray moves cannot use the slots up. A freed
// slot keeps its old id, which is why fingerUsed_ is checked first.
int SdlInput::FingerSlot(std::int64_t fingerId, bool claim) {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingerUsed_[i] && fingers_[i] == fingerId) return static_cast<int>(i) + 1;
    if (!claim) return 0;
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (!fingerUsed_[i]) {
            fingerUsed_[i] = true;
            fingers_[i] = fingerId;
            return static_cast<int>(i) + 1;
        }
    return 0; // more fingers than pointers: ignored
}

void SdlInput::SendFocus(bool focused) { Application::ChangeFocus(focused); }

// Runs on every OnInput but calls SDL only when the wish changes. Without a DeviceService the
// screen may sleep.
void SdlInput::ApplyKeepAwake() {
    const auto* device = Engine::Current().FindService<DeviceService>();
    const bool wanted = device && device->keepScreenOn;
    if (wanted == screenKeptOn_) return;
    screenKeptOn_ = wanted;
    if (wanted)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

// Q and E held together cancel out. The tilt moves towards its target by at most `step` a frame
// and never overshoots it, so releasing the key eases it back to level. The z value keeps the
// vector's length at 1: a tilt of 0.6 gives (0.6, 0, -0.8).
void SdlInput::ApplyKeyTilt(InputState& input) {
    const float target = (input.Key(KeyCode::E) ? kKeyTilt : 0.f) - (input.Key(KeyCode::Q) ? kKeyTilt : 0.f);
    const float step = kKeyTiltPerSecond * Engine::Current().time().unscaledDeltaTime;
    keyTilt_ += std::clamp(target - keyTilt_, -step, step);
    // A phone lying flat reads (0, 0, -1); leaning moves gravity into x.
    input.SetAcceleration({keyTilt_, 0.f, -std::sqrt(std::max(0.f, 1.f - keyTilt_ * keyTilt_))});
}

void SdlInput::OnInput() {
    Engine& engine = Engine::Current();
    InputState& input = engine.Service<InputState>();
    int ww = 0, wh = 0;
    window_.WindowSize(ww, wh);
    ApplyKeepAwake();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            engine.RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Input is released before the loss of focus is announced, so whatever reacts to
                // it no longer finds keys held.
                input.ReleaseAll();
                SendFocus(false);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                SendFocus(true);
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // Pointer events later in this same drain must be converted with the new size.
                window_.WindowSize(ww, wh);
            }
            window_.NoteWindowEvent(e.window.event);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key counts as one press; repeats would also flip fullscreen back and forth
            // while F11 is down.
            if (e.key.repeat) break;
            const bool down = e.type == SDL_KEYDOWN;
            const bool altEnter = e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT);
            // F11 goes on to the game as a key as well; Alt+Enter stops at the next line.
            if (down && (e.key.keysym.scancode == SDL_SCANCODE_F11 || altEnter)) window_.ToggleFullscreen();
            if (altEnter) break; // not also an Enter press for the game
            const KeyCode key = MapKey(e.key.keysym.scancode);
            if (key != KeyCode::None) input.SetKey(key, down);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                input.PointerDown(
                    0, WindowToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y), ww, wh));
            else
                input.PointerUp(0,
                                WindowToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y), ww, wh));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.PointerMove(0,
                              WindowToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), ww, wh));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            const Vector2 p =
                WindowToCanvas(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh), ww, wh);
            // A finger without a slot gets 0 and is skipped, for its moves and its up as well.
            const int id = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id == 0) break;
            if (e.type == SDL_FINGERDOWN) {
                input.PointerDown(id, p);
            } else if (e.type == SDL_FINGERMOTION) {
                input.PointerMove(id, p);
            } else {
                input.PointerUp(id, p);
                // Freed only after the up has been sent under this number; the next finger down
                // may then take it.
                fingerUsed_[static_cast<std::size_t>(id - 1)] = false;
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            OpenControllers();
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // A removal names the pad by instance id, not by the device index used to open it, so
            // the ids are compared. Losing a pad that is not the held one changes nothing.
            if (controller_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(
                                   static_cast<SDL_GameController*>(controller_))) == e.cdevice.which) {
                SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
                controller_ = nullptr;
                // Puts every axis and button to rest, so nothing of the removed pad stays held
                // when another takes its place.
                for (int a = 0; a < static_cast<int>(GamepadAxis::Count); ++a)
                    input.SetGamepadAxis(static_cast<GamepadAxis>(a), 0.f);
                for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b)
                    input.SetGamepadButton(static_cast<GamepadButton>(b), false);
                // Moves on to another pad still plugged in, or reports that none is connected.
                OpenControllers();
            }
            break;
        case SDL_CONTROLLERAXISMOTION: {
            GamepadAxis axis;
            if (MapAxis(e.caxis.axis, axis)) input.SetGamepadAxis(axis, AxisValue(axis, e.caxis.value));
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            GamepadButton button;
            if (MapButton(e.cbutton.button, button)) input.SetGamepadButton(button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        case SDL_SENSORUPDATE:
            if (accelerometer_ && e.sensor.which == SDL_SensorGetInstanceID(static_cast<SDL_Sensor*>(accelerometer_))) {
                // SDL reports m/s² of the force holding the device up; the game reads gravity in g.
                const float g = SDL_STANDARD_GRAVITY;
                // Lying flat, the sensor reads about (0, 0, 9.8), which becomes (0, 0, -1), the
                // same rest value ApplyKeyTilt gives.
                input.SetAcceleration({-e.sensor.data[0] / g, -e.sensor.data[1] / g, -e.sensor.data[2] / g});
            }
            break;
        default:
            break;
        }
    }
    // Comes after the drain so that this frame's Q and E count, and only without a sensor, whose
    // reading it would overwrite.
    if (!accelerometer_) ApplyKeyTilt(input);
}

} // namespace engine
