/*
 * Sends the 3D picture into an offscreen framebuffer and brings it back smoothed. Begin chooses
 * the target and records in active_ what the frame really uses; Finish reads active_ to pick a
 * multisample resolve or a shader pass, so it belongs after the Begin of the same frame. The GL
 * objects live on between frames and are rebuilt only when the mode or size changes.
 */
#include "engine/backend/gl/anti_alias_pass.h"

#include "engine/base/log.h"

namespace engine {

namespace {

// Edge smoothing on the finished picture: where the brightness changes sharply across a pixel, the
// pixel is blended towards its neighbour across the edge, by how much it stands out from the
// average of its eight neighbours, so the corners of a stair-stepped silhouette soften into a line.
// Flat areas and mild texture keep their pixel. Only whole-pixel reads at fixed offsets: a software
// rasterizer runs every read for every pixel (it cannot skip a branch), and filtered reads at a
// computed place cost it several times as much.
const char* kFilterFragment = R"(#version 330 core
uniform sampler2D uScene;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec3 cM = texelFetch(uScene, p, 0).rgb;
    vec3 cN = texelFetchOffset(uScene, p, 0, ivec2(0, 1)).rgb;
    vec3 cS = texelFetchOffset(uScene, p, 0, ivec2(0, -1)).rgb;
    vec3 cE = texelFetchOffset(uScene, p, 0, ivec2(1, 0)).rgb;
    vec3 cW = texelFetchOffset(uScene, p, 0, ivec2(-1, 0)).rgb;
    float lM = Luma(cM), lN = Luma(cN), lS = Luma(cS), lE = Luma(cE), lW = Luma(cW);
    float lNW = Luma(texelFetchOffset(uScene, p, 0, ivec2(-1, 1)).rgb);
    float lNE = Luma(texelFetchOffset(uScene, p, 0, ivec2(1, 1)).rgb);
    float lSW = Luma(texelFetchOffset(uScene, p, 0, ivec2(-1, -1)).rgb);
    float lSE = Luma(texelFetchOffset(uScene, p, 0, ivec2(1, -1)).rgb);
    float lo = min(lM, min(min(lN, lS), min(lE, lW)));
    float hi = max(lM, max(max(lN, lS), max(lE, lW)));
    float range = hi - lo;
    // Which way the edge runs: the stronger second difference across rows or across columns.
    float acrossRows = abs(lNW + lSW - 2.0 * lW) + 2.0 * abs(lN + lS - 2.0 * lM) + abs(lNE + lSE - 2.0 * lE);
    float acrossColumns = abs(lSW + lSE - 2.0 * lS) + 2.0 * abs(lW + lE - 2.0 * lM) + abs(lNW + lNE - 2.0 * lN);
    bool rows = acrossRows >= acrossColumns;
    float l1 = rows ? lS : lW;
    float l2 = rows ? lN : lE;
    vec3 across = abs(l1 - lM) >= abs(l2 - lM) ? (rows ? cS : cW) : (rows ? cN : cE);
    // How far the pixel stands out from its neighbourhood, eased: a lone step corner blends most.
    float average = (2.0 * (lN + lS + lE + lW) + lNW + lNE + lSW + lSE) / 12.0;
    float a = clamp(abs(average - lM) / max(range, 1e-4), 0.0, 1.0);
    float eased = (3.0 - 2.0 * a) * a * a;
    float amount = range < max(0.05, hi * 0.125) ? 0.0 : eased * eased * 0.75;
    fragColor = vec4(mix(cM, across, amount), 1.0);
}
)";

} // namespace

// The empty vertex array belongs to the filter rather than to the picture, so Release leaves it
// alone on a resize and it is deleted here.
AntiAliasPass::~AntiAliasPass() {
    Release();
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

// Textures and renderbuffers have separate name spaces in GL, so made_ decides which call deletes
// colour_ and must be reset only afterwards. Zeroed names make a second call do nothing.
void AntiAliasPass::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (made_ == AntiAliasing::Fxaa && colour_) glDeleteTextures(1, &colour_);
    if (made_ == AntiAliasing::Msaa4 && colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = colour_ = depth_ = 0;
    made_ = AntiAliasing::Off;
    width_ = height_ = 0;
}

// Compiles at most once: after a failure the program id stays 0, and later calls return false
// without compiling or logging again.
bool AntiAliasPass::BuildFilter() {
    if (filterTried_) return filter_.id() != 0;
    filterTried_ = true;
    std::string whyNot;
    if (!filter_.Build(kFullScreenTriangleVertex, kFilterFragment, whyNot)) {
        Log("render", "edge smoothing is off: " + whyNot);
        return false;
    }
    glUseProgram(filter_.id());
    // A sampler's unit is stored in the program, so setting it once is enough; 0 matches the
    // GL_TEXTURE0 that Finish binds the picture to.
    glUniform1i(filter_.Uniform("uScene"), 0);
    // The core profile refuses to draw without a bound vertex array, even when the shader reads no
    // attributes.
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

bool AntiAliasPass::Resize(AntiAliasing mode, int width, int height) {
    // Returns without binding anything when the picture already fits; Begin does the binding.
    if (mode == made_ && width == width_ && height == height_) return true;
    Release();
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    if (mode == AntiAliasing::Msaa4) {
        // Depth and colour need the same sample count, or the framebuffer is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_DEPTH_COMPONENT24, width, height);
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glGenTextures(1, &colour_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps, and this texture has a single level, so it
        // would count as incomplete when sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // Recorded before the completeness check, because Release needs made_ to delete the right kind
    // of colour object if the check fails.
    made_ = mode;
    width_ = width;
    height_ = height;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    // Leaves the mode Off and the size 0, so the next Begin tries again instead of taking the
    // early return.
    Release();
    return false;
}

void AntiAliasPass::Begin(AntiAliasing mode, GLuint window, int width, int height) {
    window_ = window;
    // Cleared first, so each early return below leaves Finish with nothing to do.
    active_ = AntiAliasing::Off;
    if (mode == AntiAliasing::Off || width <= 0 || height <= 0) return;
    // The filter is built only for Fxaa; the multisampled mode needs no shader.
    if ((mode == AntiAliasing::Fxaa && !BuildFilter()) || !Resize(mode, width, height)) {
        if (!refusedLogged_) Log("render", "the driver refused the picture for edge smoothing; drawing without");
        refusedLogged_ = true;
        // A refused Resize has deleted the framebuffer it bound, which drops the binding to 0,
        // while window_ may be another framebuffer.
        glBindFramebuffer(GL_FRAMEBUFFER, window_);
        return;
    }
    active_ = mode;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void AntiAliasPass::Finish() {
    if (active_ == AntiAliasing::Off) return;
    if (active_ == AntiAliasing::Msaa4) {
        // Averages each pixel's four samples into the window's picture.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window_);
        // Resolving samples needs source and destination rectangles of equal size. Only colour is
        // copied; the target's depth is left as it was.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // Points reading back at the window as well, since the blit left the read side on the
        // multisampled picture.
        glBindFramebuffer(GL_FRAMEBUFFER, window_);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, window_);
    glViewport(0, 0, width_, height_);
    // State left from the scene could reject or blend the triangle. These three stay disabled
    // after the pass.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(filter_.id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glBindVertexArray(emptyVao_);
    // Runs the filter once per pixel. Where the brightest of the pixel and its four direct
    // neighbours is 0.8, the threshold is max(0.05, 0.8 * 0.125) = 0.1, so a brightness range of
    // 0.08 keeps the pixel unchanged; above it at most 0.75 of the neighbour is mixed in.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

} // namespace engine
