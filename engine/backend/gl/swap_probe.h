#pragma once
// Times the surface's swaps back to back, which tells whether presenting waits for the display, and
// reads the back buffer after each, which tells whether a swap keeps what it presented there.
namespace engine {

class RenderSurface;

struct SwapProbe {
    // The median time between the returns of the later presents, in seconds: about one refresh
    // period when presenting waits for the display (vsync holds), far less when it does not.
    double seconds = 0.0;
    // After every present the back buffer still held the picture just presented (a copying swap),
    // so a frame may redraw only part of it.
    bool backBufferKept = false;
};

// Clears to a slightly different near-black and presents `swaps` times in a row (at least 3). The
// surface's context must be current.
SwapProbe ProbeSwaps(RenderSurface& surface, int swaps = 5);

} // namespace engine
