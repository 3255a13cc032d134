#pragma once
// SdlInput: pumps SDL's events each frame into the engine's InputState — mouse and fingers as
// pointers in canvas units, keys, game controllers, the accelerometer (or two tilt keys) —
// and handles the window's own keys (F11 / Alt+Enter full screen) and closing.
#include "engine/core/internal/subsystem.h"
#include "engine/input/input.h"
#include "engine/math/math_types.h"

#include <array>
#include <cstdint>

namespace engine {

class InputState;
class SdlWindow;

class SdlInput : public Subsystem {
public:
    // `window` outlives this service (installed before it).
    explicit SdlInput(SdlWindow& window);
    ~SdlInput() override;

    // Step 2: this frame's events.
    void OnInput() override;

    // Queue events in SDL's own queue, as the window system would; the next OnInput reads them
    // like any other (screen tests and demos drive the real event path with these).
    static void QueueMouseButton(int windowX, int windowY, bool down);
    static void QueueKey(KeyCode key, bool down);
    // A finger at a fraction (0 … 1, origin top-left) of the window; phase 0 down, 1 move, 2 up.
    static void QueueFinger(std::int64_t fingerId, float x, float y, int phase);

    // Window points (origin top-left) to canvas units of the 1920×1080 reference (origin bottom-left).
    static Vector2 WindowToCanvas(float x, float y, int windowWidth, int windowHeight);

    // Tilt from the keys when there is no accelerometer: Q leans left, E right.
    static constexpr float kKeyTilt = 0.6f;         // sideways acceleration in g at full lean
    static constexpr float kKeyTiltPerSecond = 3.f; // how fast the lean follows the keys

private:
    void OpenControllers();
    void ApplyKeyTilt(InputState& input);
    int FingerSlot(std::int64_t fingerId, bool claim);
    static void SendFocus(bool focused);
    // Keeps the screen saver off while the game asks the screen to stay awake.
    void ApplyKeepAwake();

    SdlWindow& window_;
    bool started_ = false;
    void* controller_ = nullptr;    // SDL_GameController*
    void* accelerometer_ = nullptr; // SDL_Sensor*
    float keyTilt_ = 0.f;
    bool screenKeptOn_ = false;
    std::array<std::int64_t, 10> fingers_{}; // SDL finger id per pointer id 1 … 10 (0: free)
    std::array<bool, 10> fingerUsed_{};
};

} // namespace engine
