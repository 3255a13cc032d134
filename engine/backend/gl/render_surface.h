#pragma once
// RenderSurface: what the OpenGL renderer needs from the window it draws into. The platform
// backend opens the window and its GL context, makes the context current and implements this.
namespace engine {

class RenderSurface {
public:
    virtual ~RenderSurface() = default;
    // The size of the surface in drawable pixels.
    virtual void DrawableSize(int& width, int& height) const = 0;
    // Shows the frame drawn into the back buffer.
    virtual void Present() = 0;
    // Waits for the display's refresh on each Present when on.
    virtual void SetVSync(bool on) = 0;
    // True once after the window system lost the picture shown (uncovered, restored), which must
    // then be drawn again even if nothing in it changed.
    virtual bool TakePictureLost() { return false; }
};

} // namespace engine
