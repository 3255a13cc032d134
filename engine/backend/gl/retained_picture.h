#pragma once
// RetainedPicture: an offscreen colour and depth buffer that keeps the last page drawn, so a frame
// redraws only what changed and then copies the whole picture to the window's back buffer (whose
// content is not kept from one swap to the next).
#include "engine/backend/gl/gl_program.h"

#include <epoxy/gl.h>

namespace engine {

class RetainedPicture {
public:
    RetainedPicture() = default;
    ~RetainedPicture(); // needs the GL context current
    RetainedPicture(const RetainedPicture&) = delete;
    RetainedPicture& operator=(const RetainedPicture&) = delete;

    // Binds the buffer for drawing at width × height, making it anew on a change of size (its
    // picture is then lost: `fresh` says so). False when the driver refuses such a buffer.
    bool Bind(int width, int height, bool& fresh);
    // Copies the kept picture to the window's back buffer, bound for drawing afterwards.
    void CopyToWindow();

private:
    void Release();
    GLuint framebuffer_ = 0;
    GLuint color_ = 0; // a texture: drawn to the window by a plain copying shader, which the
                       // software rasterizer runs far faster than a framebuffer blit
    GlProgram copy_;
    GLuint vao_ = 0;
    GLuint depth_ = 0;
    int width_ = 0, height_ = 0;
};

} // namespace engine
