/*
 * Keeps a frame's picture in an offscreen framebuffer that outlives the frame, and copies it to
 * the window on request. Bind makes or resizes the target and leaves it bound for drawing;
 * CopyToWindow then draws its colour texture over the window with one triangle. The copy program
 * and its VAO are made once and survive resizes, while the size-dependent objects are replaced
 * through Release.
 */
#include "engine/backend/gl/retained_picture.h"

#include <string>

namespace engine {

namespace {
// Each pixel of the window fetches its own texel.
const char* kCopyFragment = R"(#version 330 core
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = texelFetch(uPicture, ivec2(gl_FragCoord.xy), 0); }
)";
} // namespace

RetainedPicture::~RetainedPicture() {
    Release();
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Zeroing the names makes a repeated call harmless and makes the next Bind build a new target.
void RetainedPicture::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool RetainedPicture::Bind(int width, int height, bool& fresh) {
    fresh = false;
    if (!copy_.id()) {
        std::string whyNot;
        if (!copy_.Build(kFullScreenTriangleVertex, kCopyFragment, whyNot)) return false;
        glGenVertexArrays(1, &vao_);
    }
    if (!framebuffer_ || width != width_ || height != height_) {
        Release();
        // New storage has undefined contents, so the caller has to draw the whole picture, not
        // just a part.
        fresh = true;
        glGenFramebuffers(1, &framebuffer_);
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps; with level 0 alone the texture would be
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            Release();
            return false;
        }
        // The size is recorded only for a complete framebuffer, so after a failure the next call
        // tries again.
        width_ = width;
        height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void RetainedPicture::CopyToWindow() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    // A scissor left over from a partial redraw would clip the copy.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(copy_.id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    // The core profile requires a bound VAO to draw, even though this one has no attributes set.
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace engine
