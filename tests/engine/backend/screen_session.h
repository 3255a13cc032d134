#pragma once
// ScreenSession: a display for screen tests — a private Xvfb server started by the test itself,
// or SDL's offscreen driver — with Mesa's software renderer and SDL's silent audio driver.
#include "engine/math/math_types.h"

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

enum class DisplayKind { Xvfb, Offscreen };

const char* DisplayName(DisplayKind kind);

class ScreenSession {
public:
    ScreenSession() = default;
    ~ScreenSession();
    ScreenSession(const ScreenSession&) = delete;
    ScreenSession& operator=(const ScreenSession&) = delete;

    // Makes the display ready and sets the environment SDL reads; false with the reason.
    bool Start(DisplayKind kind, std::string& whyNot);
    // Stops the Xvfb server this session started (if any) and restores the environment.
    void Stop();

private:
    int xvfbPid_ = -1;
    std::vector<std::pair<std::string, std::string>> savedEnv_; // name, value ("\1" = was unset)
    void Set(const char* name, const char* value);
};

// A decoded PNG, top row first, 8-bit RGB.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    bool Load(const std::filesystem::path& png);
    // x from the left, y from the top; channels 0 … 1.
    engine::Vector3 At(int x, int y) const;
    // Mean colour of a square of side 2·r + 1 around (x, y), clipped to the picture.
    engine::Vector3 Mean(int x, int y, int r) const;
    // How many pixels of the rectangle differ from `colour` by more than `tolerance` in some channel.
    int CountDiffering(int x0, int y0, int x1, int y1, engine::Vector3 colour, float tolerance) const;
};

} // namespace testing_support
