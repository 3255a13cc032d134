#pragma once
// What the window's display says about pacing frames: its refresh rate and whether presenting
// waits for it. The window loop picks its frame rate from these (engine/device/frame_pacer.h).
namespace engine {

class Engine;

struct DisplayPacing {
    double refreshHz = 0.0;      // the display's refresh rate, 0 when it cannot be read
    double swapSeconds = 0.0;    // time between back-to-back presents, 0 without a window
    bool backBufferKept = false; // a present leaves its picture in the back buffer
};

// Sets the window's vsync, reads the refresh rate of its display and times a few back-to-back
// presents of a cleared picture; tells the renderer whether presents keep the back buffer (pages
// then redraw only what changed in it). Zeros without a window.
DisplayPacing MeasureDisplayPacing(Engine& engine, bool vsync);

} // namespace engine
