#include "engine/backend/gl/anti_alias_pass.h"

#include "engine/base/log.h"

namespace engine {

namespace {

const char* kFilterVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Edge smoothing on the finished picture: where the brightness changes sharply across a pixel, the
// pixel is blended with its neighbours along the edge (found from the brightness of the four
// diagonal neighbours), so a stair-stepped silhouette reads as a smooth line. Flat areas and fine
// texture keep their pixel: a blend that leaves the neighbourhood's brightness range is dropped.
const char* kFilterFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    // The pixel and its diagonal neighbours are read whole (no filtering): most pixels stop here.
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec3 m = texelFetch(uScene, p, 0).rgb;
    float lm = Luma(m);
    float nw = Luma(texelFetchOffset(uScene, p, 0, ivec2(-1, 1)).rgb);
    float ne = Luma(texelFetchOffset(uScene, p, 0, ivec2(1, 1)).rgb);
    float sw = Luma(texelFetchOffset(uScene, p, 0, ivec2(-1, -1)).rgb);
    float se = Luma(texelFetchOffset(uScene, p, 0, ivec2(1, -1)).rgb);
    float lo = min(lm, min(min(nw, ne), min(sw, se)));
    float hi = max(lm, max(max(nw, ne), max(sw, se)));
    // Low contrast: keep the pixel as it is.
    if (hi - lo < max(0.05, hi * 0.125)) {
        fragColor = vec4(m, 1.0);
        return;
    }
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * (0.25 / 8.0), 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uScene, vUv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uScene, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uScene, vUv - dir * 0.5).rgb + texture(uScene, vUv + dir * 0.5).rgb);
    float lb = Luma(b);
    fragColor = vec4((lb < lo || lb > hi) ? a : b, 1.0);
}
)";

} // namespace

AntiAliasPass::~AntiAliasPass() {
    Release();
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

void AntiAliasPass::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (made_ == AntiAliasing::Fxaa && colour_) glDeleteTextures(1, &colour_);
    if (made_ == AntiAliasing::Msaa4 && colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = colour_ = depth_ = 0;
    made_ = AntiAliasing::Off;
    width_ = height_ = 0;
}

bool AntiAliasPass::BuildFilter() {
    if (filterTried_) return filter_.id() != 0;
    filterTried_ = true;
    std::string whyNot;
    if (!filter_.Build(kFilterVertex, kFilterFragment, whyNot)) {
        Log("render", "edge smoothing is off: " + whyNot);
        return false;
    }
    glUseProgram(filter_.id());
    glUniform1i(filter_.Uniform("uScene"), 0);
    texelUniform_ = filter_.Uniform("uTexel");
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

bool AntiAliasPass::Resize(AntiAliasing mode, int width, int height) {
    if (mode == made_ && width == width_ && height == height_) return true;
    Release();
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    if (mode == AntiAliasing::Msaa4) {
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
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    made_ = mode;
    width_ = width;
    height_ = height;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    Release();
    return false;
}

void AntiAliasPass::Begin(AntiAliasing mode, GLuint window, int width, int height) {
    window_ = window;
    active_ = AntiAliasing::Off;
    if (mode == AntiAliasing::Off || width <= 0 || height <= 0) return;
    if ((mode == AntiAliasing::Fxaa && !BuildFilter()) || !Resize(mode, width, height)) {
        if (!refusedLogged_) Log("render", "the driver refused the picture for edge smoothing; drawing without");
        refusedLogged_ = true;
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
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, window_);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, window_);
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(filter_.id());
    glUniform2f(texelUniform_, 1.f / static_cast<float>(width_), 1.f / static_cast<float>(height_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

} // namespace engine
