#pragma once
// AntiAliasPass: smooths the edges of the 3D picture. Begin points the scene and the particles at a
// picture of the window's size of its own — a plain one that a filtering pass (FXAA) smooths, or a
// multisampled one — and Finish puts the smoothed picture into the window's framebuffer, where the
// interface is then drawn sharp on top. With anti-aliasing off both do nothing.
#include "engine/backend/gl/gl_program.h"
#include "engine/graphics/render_settings.h"

#include <epoxy/gl.h>

#include <string>

namespace engine {

class AntiAliasPass {
public:
    ~AntiAliasPass();
    // Builds the filtering shader lazily on first use; nothing to do up front.
    // Binds the framebuffer the 3D picture goes into for `mode` at `width` × `height` (the window's own
    // when off or when the driver refuses the picture, logged once).
    void Begin(AntiAliasing mode, GLuint window, int width, int height);
    // Resolves or filters the picture into `window` and leaves it bound; nothing when Begin was off.
    void Finish();
    // The smoothing the last frame really used.
    AntiAliasing active() const { return active_; }

private:
    bool Resize(AntiAliasing mode, int width, int height);
    void Release();
    bool BuildFilter();

    AntiAliasing active_ = AntiAliasing::Off;
    AntiAliasing made_ = AntiAliasing::Off; // what the GL objects below are for
    int width_ = 0, height_ = 0;
    GLuint window_ = 0;
    GLuint fbo_ = 0;
    GLuint colour_ = 0;   // texture (Fxaa) or multisampled renderbuffer (Msaa4)
    GLuint depth_ = 0;    // renderbuffer
    GLuint emptyVao_ = 0; // the full-screen triangle needs no vertex data
    GlProgram filter_;
    bool filterTried_ = false;
    bool refusedLogged_ = false;
};

} // namespace engine
