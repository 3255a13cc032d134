#pragma once
// Times the surface's swaps back to back, which tells whether presenting waits for the display.
namespace engine {

class RenderSurface;

// Clears and presents `swaps` pictures in a row (at least 3) and returns the median time between the
// returns of the later presents, in seconds: about one refresh period when presenting waits for
// the display (vsync holds), far less when it does not. The surface's context must be current.
double MeasureSwapSeconds(RenderSurface& surface, int swaps = 5);

} // namespace engine
