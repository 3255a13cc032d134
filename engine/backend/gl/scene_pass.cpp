/*
 * Draws a scene's meshes with OpenGL in three steps that share view_ and one instance buffer. Cull
 * picks what the camera or the sun's shadow needs, sorts it into opaque, blended and caster lists
 * and uploads their instances in that order. DrawShadows then fills the depth map, at most once
 * per Cull, and DrawLit draws opaque meshes, sky and blended meshes into the bound framebuffer. An
 * item's place in its list is also its place in the buffer, so the lists must not change between
 * the upload and the draws. Without a camera, or when the shaders do not build, the picture is
 * just a clear to the horizon colour.
 */
#include "engine/backend/gl/scene_pass.h"

#include "engine/backend/gl/shadow_projection.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/internal/graphics_scene.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/primitive_meshes.h"
#include "engine/graphics/render_settings.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Locations 4 to 10 advance per instance and carry the fields of GlResources::Instance. On the
// normal: with an x scale of 2, dot(m[0], m[0]) is 4, so x is divided by 4 and then doubled by m,
// which leaves the wanted 1/2. vShadowCoord is used without a divide by w, so the light's
// projection has to be orthographic.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iEmission;
layout(location = 10) in vec4 iUvTransform;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec3 uCameraPosition;
uniform float uNormalOffset;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vEmission;
out vec3 vShadowCoord;
out vec3 vEyeOffset; // world position from the camera; interpolates exactly, a distance would not
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    mat3 m = mat3(model);
    // Inverse-transpose of rotation times scale, without a matrix inverse per vertex.
    vec3 invScale = vec3(1.0 / max(dot(m[0], m[0]), 1e-8), 1.0 / max(dot(m[1], m[1]), 1e-8),
                         1.0 / max(dot(m[2], m[2]), 1e-8));
    vec3 n = normalize(m * (aNormal * invScale));
    vNormal = n;
    vUv = aUv * iUvTransform.xy + iUvTransform.zw;
    vColor = aColor * iColor;
    vEmission = iEmission;
    vShadowCoord = (uShadowMatrix * vec4(world.xyz + n * uNormalOffset, 1.0)).xyz;
    vEyeOffset = world.xyz - uCameraPosition;
    gl_Position = uViewProjection * world;
}
)";

// Built in variants (FOG_MODE 0 none, 1 linear, 2 exponential; SHADOWS; SOFT_SHADOWS): a software
// rasterizer runs both sides of every branch, so what a scene does not use is left out whole.
const char* kLitFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vEmission;
in vec3 vShadowCoord;
in vec3 vEyeOffset;
uniform sampler2D uMainTexture;
uniform sampler2DShadow uShadowMap;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
out vec4 fragColor;
#if SHADOWS
float Shadow() {
    vec3 c = vShadowCoord;
#if SOFT_SHADOWS
    // Four filtered taps a texel apart: each compares four texels and blends them, so the edge
    // fades over about three texels and a texel-sized step no longer shows as a stair.
    float t = uShadowTexel;
    float lit = 0.25 * (textureLod(uShadowMap, c + vec3(-t, -t, 0.0), 0.0) + textureLod(uShadowMap, c + vec3(t, -t, 0.0), 0.0) +
                        textureLod(uShadowMap, c + vec3(-t, t, 0.0), 0.0) + textureLod(uShadowMap, c + vec3(t, t, 0.0), 0.0));
#else
    // One filtered tap: the comparison of the four nearest texels, blended, softens the edge.
    float lit = textureLod(uShadowMap, c, 0.0);
#endif
    bool outside = c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0;
    return outside ? 1.0 : lit;
}
#endif
void main() {
    vec4 albedo = texture(uMainTexture, vUv) * vColor;
    vec3 n = normalize(vNormal);
    float sun = max(dot(n, uToSun), 0.0);
#if SHADOWS
    // Emission's w says whether the object receives shadows.
    sun *= mix(1.0, Shadow(), uShadowStrength * vEmission.w);
#endif
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 color = albedo.rgb * (ambient + uSunColor * sun) + vEmission.rgb;
    // Per pixel: a large ground quad has its corners far off, so per-vertex fog would haze it all.
#if FOG_MODE == 1
    float f = clamp((uFogParams.y - length(vEyeOffset)) / max(uFogParams.y - uFogParams.x, 0.001), 0.0, 1.0);
    color = mix(uFogColor, color, f);
#elif FOG_MODE == 2
    float d = uFogParams.z * length(vEyeOffset);
    color = mix(uFogColor, color, exp(-d * d));
#endif
    fragColor = vec4(color, albedo.a);
}
)";

// The attribute locations match those of the lit shader, so the same vertex arrays and instance
// buffer serve both passes.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0); }
)";

// Empty because the shadow framebuffer has no colour attachment; the rasterizer writes the depth
// by itself.
const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Needs no vertex buffer: gl_VertexID 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), one
// triangle that covers the whole window.
const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec4 vFar; // the far-plane point under the pixel, before the divide: it interpolates exactly
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vFar = uInverseViewProjection * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0); // on the far plane: drawn only where no geometry is
}
)";

// h is the sine of the view ray's height. The top colour is reached at h = 1/1.2, about 0.83, and
// the ground colour already at h = -0.2. With fog on, the horizon is pure fog colour, and the sky
// is clear of it from 0.3 up or down.
const char* kSkyFragment = R"(#version 330 core
in vec4 vFar;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform int uFogOn;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vFar.xyz / vFar.w - uCameraPosition);
    float h = dir.y;
    vec3 c = h >= 0.0 ? mix(uHorizon, uTop, pow(min(h * 1.2, 1.0), 0.6))
                      : mix(uHorizon, uGround, pow(min(-h * 5.0, 1.0), 0.5));
    float s = max(dot(dir, uToSun), 0.0);
    c += uSunColor * (pow(s, 900.0) * 1.5 + pow(s, 16.0) * 0.12);
    if (uFogOn != 0) c = mix(uFogColor, c, smoothstep(0.0, 0.3, abs(h)));
    fragColor = vec4(c, 1.0);
}
)";

using Plane = Vector4;

// Compared with the bounding radius after scaling; a radius of exactly 150 does not count as huge.
constexpr float kHugeRadius = 150.f; // world units

// Takes the six planes from the rows of the view-projection matrix: a point is inside the left
// side when x >= -w, which is dot(row 3 + row 0, point) >= 0. The normals therefore point inwards.
// GLM stores columns first, hence m[column][row] in the helper.
std::array<Plane, 6> FrustumPlanes(const Matrix4& m) {
    auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    std::array<Plane, 6> p{row(3) + row(0), row(3) - row(0), row(3) + row(1),
                           row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    // Dividing all four components by the normal's length turns the plane equation into a distance
    // in world units, which SphereVisible needs to compare it with a radius.
    for (Plane& q : p)
        q /= glm::length(Vector3(q));
    return p;
}

// Rejects a sphere once it lies wholly behind one plane: with r = 2, a distance of -3 is out and
// -1 is kept. A sphere near a corner of the frustum can pass though it is outside, which costs a
// draw but loses nothing visible.
bool SphereVisible(const std::array<Plane, 6>& planes, const Vector3& c, float r) {
    for (const Plane& p : planes)
        if (glm::dot(Vector3(p), c) + p.w < -r) return false;
    return true;
}

void Store(float* out, const Vector4& v) { std::memcpy(out, glm::value_ptr(v), sizeof(float) * 4); }

} // namespace

bool ScenePass::Init(std::string& whyNot) {
    // The GL objects wait for the first frame with a camera: menus never pay for them.
    (void)whyNot;
    resources_.Init();
    return true;
}

// Tries the build a single time and remembers the result. After a failure each later call returns
// false without another attempt or log line, and Cull leaves view_.lit false.
bool ScenePass::Prepare() {
    if (prepared_) return ready_;
    prepared_ = true;
    std::string whyNot;
    if (!Build(whyNot)) {
        Log("render", "the 3D pass is off: " + whyNot);
        return false;
    }
    ready_ = true;
    return true;
}

// Compiles one variant by putting its defines ahead of the shared fragment source, which for that
// reason has no #version line of its own. tried is set before the build, so a variant that fails
// is not compiled again every frame.
bool ScenePass::BuildLit(LitVariant& v, int fogMode, bool shadows, bool softShadows, std::string& whyNot) {
    v.tried = true;
    const std::string fragment = "#version 330 core\n#define FOG_MODE " + std::to_string(fogMode) +
                                 "\n#define SHADOWS " + (shadows ? "1" : "0") + "\n#define SOFT_SHADOWS " +
                                 (softShadows ? "1" : "0") + "\n" + kLitFragment;
    if (!v.program.Build(kLitVertex, fragment.c_str(), whyNot)) return false;
    const GlProgram& l = v.program;
    // The order here must match the order of the fields in Uniforms. The #if blocks drop some
    // uniforms from some variants; GL reports those at location -1 and ignores values set there,
    // so DrawLit can set them all without asking which variant it has.
    v.u = {l.Uniform("uViewProjection"), l.Uniform("uShadowMatrix"),   l.Uniform("uCameraPosition"),
           l.Uniform("uNormalOffset"),   l.Uniform("uMainTexture"),    l.Uniform("uShadowMap"),
           l.Uniform("uToSun"),          l.Uniform("uSunColor"),       l.Uniform("uAmbientSky"),
           l.Uniform("uAmbientGround"),  l.Uniform("uShadowStrength"), l.Uniform("uShadowTexel"),
           l.Uniform("uFogColor"),       l.Uniform("uFogParams")};
    // Sampler units belong to the program, so setting them once is enough. Both samplers start at
    // unit 0, and GL refuses a draw in which a plain and a shadow sampler share a unit.
    glUseProgram(l.id());
    glUniform1i(v.u.mainTexture, 0);
    glUniform1i(v.u.shadowMap, 1);
    return true;
}

// Finds the variant for these settings and builds it on first use. The slot is fogMode * 4 +
// shadows * 2 + soft: exponential fog with hard shadows is 2 * 4 + 2 + 0 = 10, and the highest is
// 11.
ScenePass::LitVariant& ScenePass::Lit(int fogMode, bool shadows, bool softShadows) {
    // Soft shadows mean nothing without shadows; folding the two cases together keeps the same
    // shader from being built twice.
    softShadows = shadows && softShadows;
    LitVariant& v = lit_[static_cast<std::size_t>((fogMode * 2 + (shadows ? 1 : 0)) * 2 + (softShadows ? 1 : 0))];
    if (!v.tried) {
        std::string whyNot;
        if (!BuildLit(v, fogMode, shadows, softShadows, whyNot))
            Log("render", "a lit shader variant did not build, drawing plainer: " + whyNot);
    }
    // Falls back to the plain variant, without fog or shadows. Build has made that one before
    // ready_ is set, so there is a program to return.
    return v.program.id() ? v : lit_[0];
}

// Makes everything the pass needs apart from the other lit variants, and stops at the first
// failure with the reason in whyNot.
bool ScenePass::Build(std::string& whyNot) {
    // The plain variant proves the driver takes the lit shader; the rest come when a scene needs them.
    if (!BuildLit(lit_[0], 0, false, false, whyNot)) return false;
    if (!depth_.Build(kDepthVertex, kDepthFragment, whyNot)) return false;
    if (!sky_.Build(kSkyVertex, kSkyFragment, whyNot)) return false;
    depthViewProjection_ = depth_.Uniform("uViewProjection");
    sky_u_ = {sky_.Uniform("uInverseViewProjection"),
              sky_.Uniform("uCameraPosition"),
              sky_.Uniform("uTop"),
              sky_.Uniform("uHorizon"),
              sky_.Uniform("uGround"),
              sky_.Uniform("uToSun"),
              sky_.Uniform("uSunColor"),
              sky_.Uniform("uFogOn"),
              sky_.Uniform("uFogColor")};
    // The sky has no vertex attributes, but a core profile still wants a vertex array bound for a
    // draw.
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &instanceBuffer_);

    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // With the compare mode set below, linear filtering blends the results of four depth
    // comparisons rather than four depths, which gives the fragment shader its softened edge from
    // one tap.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup now returns 1 where the reference depth is at or before the stored one, that is,
    // where the point is lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    // There is no colour attachment, so drawing and reading colour are switched off; otherwise GL
    // 3.3 may report the framebuffer incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Unbound before the result is looked at, so both outcomes leave framebuffer 0 bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        whyNot = "the shadow map framebuffer is incomplete";
        return false;
    }
    return true;
}

// Replaces the whole content of the instance buffer, so a frame has to send all its instances in
// one call. instanceCapacity_ counts instances, not bytes: 400 instances make room for 1024, and
// 1500 make room for 3000.
void ScenePass::Upload(const std::vector<GlResources::Instance>& data) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = data.size() * sizeof(GlResources::Instance);
    if (data.size() > instanceCapacity_) {
        instanceCapacity_ = std::max<std::size_t>(data.size() * 2, 1024);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(GlResources::Instance)),
                     nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan last frame's storage so the driver need not wait for it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(GlResources::Instance)),
                     nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data.data());
}

// Draws neighbouring items that share mesh, texture and the two top key bits with one instanced
// call. The caller binds instanceBuffer_ to GL_ARRAY_BUFFER and the program beforehand, and
// items[i] must have its instance at firstInstance + i. With firstInstance 10 and runs of 3 and 2
// items, the instances are taken from 10 and then from 13.
void ScenePass::DrawRuns(const std::vector<Item>& items, std::size_t firstInstance, bool bindTextures, int& calls,
                         int& triangles) {
    std::size_t i = 0;
    bool mirroredFront = false;
    glFrontFace(GL_CW);
    while (i < items.size()) {
        std::size_t j = i + 1;
        while (j < items.size() && items[j].mesh == items[i].mesh && items[j].texture == items[i].texture &&
               (items[j].key >> 62) == (items[i].key >> 62))
            ++j;
        const bool mirrored = (items[i].key >> 63) != 0;
        if (mirrored != mirroredFront) {
            // A mirroring transform turns clockwise faces anticlockwise on screen.
            glFrontFace(mirrored ? GL_CCW : GL_CW);
            mirroredFront = mirrored;
        }
        glBindVertexArray(items[i].mesh->vao);
        // GL 3.3 draws have no base instance, so the start of the run is chosen by pointing the
        // attributes at it. Those pointers are vertex array state, so this has to come after the
        // mesh's vertex array is bound.
        GlResources::BindInstances(firstInstance + i);
        if (bindTextures) glBindTexture(GL_TEXTURE_2D, items[i].texture);
        glDrawElementsInstanced(GL_TRIANGLES, items[i].mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(j - i));
        ++calls;
        // Whole triangles per mesh times instances: 36 indices drawn 5 times add 12 * 5 = 60.
        triangles += items[i].mesh->indexCount / 3 * static_cast<int>(j - i);
        i = j;
    }
    glFrontFace(GL_CW);
}

void ScenePass::DrawSky(const RenderSettings& s, const SunState& sun, const Matrix4& inverseViewProjection,
                        const Vector3& eye) {
    // The full-screen triangle is wound anticlockwise; the mesh passes leave clockwise as the front.
    // Drawn after the opaque meshes at the far plane, it shades only the pixels they left uncovered.
    glDisable(GL_CULL_FACE);
    // The triangle's depth is 1, the same as the cleared depth, so GL_LESS would reject the sky
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glUseProgram(sky_.id());
    glUniformMatrix4fv(sky_u_.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverseViewProjection));
    glUniform3fv(sky_u_.cameraPosition, 1, glm::value_ptr(eye));
    glUniform3f(sky_u_.top, s.skyTopColor.r, s.skyTopColor.g, s.skyTopColor.b);
    glUniform3f(sky_u_.horizon, s.skyHorizonColor.r, s.skyHorizonColor.g, s.skyHorizonColor.b);
    glUniform3f(sky_u_.ground, s.skyGroundColor.r, s.skyGroundColor.g, s.skyGroundColor.b);
    const Vector3 toSun = -sun.direction;
    glUniform3fv(sky_u_.toSun, 1, glm::value_ptr(toSun));
    glUniform3fv(sky_u_.sunColor, 1, glm::value_ptr(sun.color));
    glUniform1i(sky_u_.fogOn, s.fog ? 1 : 0);
    glUniform3f(sky_u_.fogColor, s.fogColor.r, s.fogColor.g, s.fogColor.b);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    // Puts back the depth and culling state that DrawLit set up, as the blended meshes are drawn
    // next and rely on it.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
}

// Leaves its own framebuffer and viewport in place: DrawShadows restores the first, and DrawLit
// sets the second.
void ScenePass::DrawShadowMap(const Matrix4& lightViewProjection) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    // The interface may have drawn since the culling and left its own state.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Must come before the clear, since glClear obeys the depth mask; it obeys the scissor
    // rectangle too, which is why that is off by now.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(depth_.id());
    glUniformMatrix4fv(depthViewProjection_, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    // Both faces cast: thin props and single-sided planes still throw a shadow.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the sun, more on slanted faces, so a lit surface does not
    // shadow itself. The normal offset in the lit shader works to the same end.
    glPolygonOffset(1.5f, 3.f);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Cull has cut instances_ back to the camera's part, so its size is where the casters start in
    // the GPU buffer. With 5 opaque, 2 blended and 4 caster items the buffer holds 11 instances,
    // and this reads from 7.
    DrawRuns(casters_, instances_.size(), false, stats_.shadowDrawCalls, stats_.shadowTriangles);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
}

// Asks for the meshes and textures of all renderers together, in view or not, when the scene or
// its number of renderers differs from last time. A swap that keeps the number is not noticed
// here; Cull requests the resources of what it draws in any case.
void ScenePass::UploadWhenRenderersChange(const GraphicsScene& scene) {
    if (&scene == uploadedScene_ && scene.renderers().size() == uploadedRenderers_) return;
    uploadedScene_ = &scene;
    uploadedRenderers_ = scene.renderers().size();
    for (const MeshRenderer* r : scene.renderers()) {
        if (!r->mesh || r->mesh->indices().empty()) continue;
        resources_.Mesh(r->mesh, instanceBuffer_);
        // The same choice of far mesh as in Cull: the renderer's own first, then the coarse copy.
        // Keep the two alike, or this prepares a mesh that Cull does not draw.
        if (r->farMesh && !r->farMesh->indices().empty())
            resources_.Mesh(r->farMesh, instanceBuffer_);
        else if (const MeshPtr& coarse = Meshes::Coarse(*r->mesh))
            resources_.Mesh(coarse, instanceBuffer_);
        resources_.Texture(r->material.mainTexture);
    }
}

// Reorders opaque_ by whole runs, so the number of draws stays the same. It needs the list already
// sorted by key and, within a key, by distance: only then are the runs contiguous and the first
// item of each the nearest.
void ScenePass::OrderRunsFrontToBack() {
    // Runs as DrawRuns will find them: same mesh, texture and top flags (mirrored, huge).
    runs_.clear();
    for (std::size_t i = 0; i < opaque_.size();) {
        std::size_t j = i + 1;
        while (j < opaque_.size() && opaque_[j].mesh == opaque_[i].mesh && opaque_[j].texture == opaque_[i].texture &&
               (opaque_[j].key >> 62) == (opaque_[i].key >> 62))
            ++j;
        // Items of a run are near first already.
        runs_.push_back({static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j - i), opaque_[i].distance,
                         ((opaque_[i].key >> 62) & 1) != 0});
        i = j;
    }
    // Runs of huge things go last whatever their distance: nearest values of 40, 5 and a huge 2
    // come out as 5, 40, 2.
    std::sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) {
        if (a.huge != b.huge) return b.huge;
        return a.nearest < b.nearest;
    });
    ordered_.clear();
    for (const Run& r : runs_)
        ordered_.insert(ordered_.end(), opaque_.begin() + r.first, opaque_.begin() + r.first + r.count);
    // The swap keeps the storage of both vectors for the next frame. Cull must fill instances_
    // after this point, because the final order of opaque_ decides where each instance goes.
    opaque_.swap(ordered_);
}

// Runs the three steps in the order they depend on each other. The DrawShadows call inside DrawLit
// finds the map already drawn and returns at once.
void ScenePass::Draw(GraphicsScene& scene, const RenderSettings& settings, const SunState& sun, Camera* camera,
                     int width, int height) {
    Cull(scene, settings, sun, camera, width, height);
    DrawShadows();
    DrawLit();
}

// Prepares a frame without drawing it. The camera's values are copied into view_, but settings is
// kept by pointer and has to live until DrawLit is done. When it returns early the item lists
// still hold the previous frame; view_.lit is false then, which keeps the draw steps from reading
// them.
void ScenePass::Cull(GraphicsScene& scene, const RenderSettings& settings, const SunState& sun, Camera* camera,
                     int width, int height) {
    stats_ = {};
    ++frame_;
    // Every 600 frames, and before this frame's items take the addresses of GpuMesh entries.
    if (frame_ % 600 == 0) resources_.Sweep();
    // Also resets lit, shadows and shadowsDrawn, so nothing of the last frame's shadow map carries
    // over.
    view_ = {};
    view_.settings = &settings;
    view_.sun = sun;
    view_.width = width;
    view_.height = height;
    resources_.SetTrilinear(settings.imageQuality.trilinearFiltering);
    if (!camera || !Prepare()) return;
    view_.lit = true;
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.f;
    const Matrix4 view = camera->ViewMatrix();
    const Matrix4 projection = camera->ProjectionMatrix(aspect);
    const Matrix4 viewProjection = projection * view;
    const Vector3 eye = camera->transform()->position();
    view_.viewProjection = viewProjection;
    view_.eye = eye;
    view_.clearToColor = camera->clearFlags == CameraClearFlags::SolidColor;
    view_.background = camera->backgroundColor;
    const auto planes = FrustumPlanes(viewProjection);
    // Half a pixel of the picture's height, as a share of the distance.
    const float minSize =
        std::tan(glm::radians(camera->fieldOfView) * 0.5f) / (static_cast<float>(height) * 0.5f) * 0.5f;

    // The shadow box follows the camera: centred ahead of it so what is seen gets the detail.
    const bool shadows = sun.shadowStrength > 0.f && settings.shadowDistance > 0.f;
    // Half the shadow distance, and at least 1 so the box has a size. A distance of 100 gives a
    // radius of 50 centred 40 ahead of the eye; with the sun overhead and a level view, that
    // reaches from about 10 behind the camera to 90 in front.
    const float radius = std::max(settings.shadowDistance * 0.5f, 1.f);
    view_.shadowRadius = radius;
    ShadowProjection& shadow = view_.shadow;
    if (shadows)
        shadow = SnappedShadowProjection(sun.direction, eye + camera->transform()->forward() * (radius * 0.8f), radius,
                                         kShadowMapSize);
    const Matrix4& lightView = shadow.lightView;

    UploadWhenRenderersChange(scene);
    opaque_.clear();
    blended_.clear();
    casters_.clear();
    frameInstances_.clear();
    for (MeshRenderer* r : scene.renderers()) {
        if (!r->mesh || r->mesh->indices().empty()) continue;
        const Matrix4 model = r->transform()->localToWorldMatrix();
        const Vector3 centre = Vector3(model * Vector4(r->mesh->boundsCenter(), 1.f));
        // The longest of the model matrix's three axes, so that the bounding sphere still encloses
        // the mesh under uneven scaling: scale (1, 3, 2) turns a radius of 0.5 into 1.5.
        const float scale = std::sqrt(
            std::max({glm::dot(Vector3(model[0]), Vector3(model[0])), glm::dot(Vector3(model[1]), Vector3(model[1])),
                      glm::dot(Vector3(model[2]), Vector3(model[2]))}));
        const float bound = r->mesh->boundsRadius() * scale;
        // Things smaller than about a pixel on screen are left out: far wheels, lamps and props.
        const float toEye = glm::length(centre - eye);
        // With a 60 degree view and 1080 pixels of height, minSize is about 0.00053, so at 1000
        // units anything with a radius below 0.53 is dropped. This comes before the caster test,
        // so such things throw no shadow either.
        if (bound < toEye * minSize) continue;
        const bool seen = SphereVisible(planes, centre, bound);
        bool casts = false;
        if (shadows && r->castShadows) {
            // In the light's view z grows away from the sun, from 0 to shadow.depth. Adding the
            // bound on every side keeps objects that merely reach into the shadow box.
            const Vector3 l = Vector3(lightView * Vector4(centre, 1.f));
            casts = std::abs(l.x) <= radius + bound && std::abs(l.y) <= radius + bound && l.z + bound >= 0.f &&
                    l.z - bound <= shadow.depth;
        }
        // Something out of view is still kept if it casts, since its shadow may fall on what is
        // seen.
        if (!seen && !casts) continue;
        const Material& m = r->material;
        // Far away a simpler stand-in: the renderer's own, or a unit primitive's coarse copy.
        const MeshPtr* drawnPtr = &r->mesh;
        // drawnPtr may hold the address of coarse after the if has ended, so Meshes::Coarse has to
        // return a reference to a stored pointer, not a temporary.
        if (toEye > r->farDistance) {
            if (r->farMesh && !r->farMesh->indices().empty())
                drawnPtr = &r->farMesh;
            else if (const MeshPtr& coarse = Meshes::Coarse(*r->mesh))
                drawnPtr = &coarse;
        }
        const MeshPtr& drawn = *drawnPtr;
        const GpuMesh& gpu = resources_.Mesh(drawn, instanceBuffer_);
        const GLuint texture = resources_.Texture(m.mainTexture);
        // Negative when an odd number of axes is flipped: scale (-1, 1, 1) mirrors, while (-1, -1,
        // 1) is just a half turn.
        const bool mirrored = glm::determinant(glm::mat3(model)) < 0.f;
        // Huge things (the ground) go after the rest, so the depth test spares the parts they cover.
        const bool huge = bound > kHugeRadius;
        // The texture takes the low 32 bits, the mesh slot the bits from 32, huge bit 62 and
        // mirrored bit 63. A huge, unmirrored item with slot 3 and texture 7 has the key
        // 0x4000000300000007. Slots must stay below 2^30, or they would run into the flags.
        const std::uint64_t key = (static_cast<std::uint64_t>(huge) << 62) |
                                  (static_cast<std::uint64_t>(mirrored) << 63) |
                                  (static_cast<std::uint64_t>(gpu.slot) << 32) | static_cast<std::uint64_t>(texture);
        GlResources::Instance inst;
        std::memcpy(inst.model, glm::value_ptr(model), sizeof inst.model);
        Store(inst.color, m.color);
        Store(inst.emission, Vector4(m.emission.r, m.emission.g, m.emission.b, r->receiveShadows ? 1.f : 0.f));
        Store(inst.uvTransform, Vector4(m.mainTextureScale, m.mainTextureOffset));
        const auto index = static_cast<std::uint32_t>(frameInstances_.size());
        frameInstances_.push_back(inst);
        // Keeps a pointer to the GpuMesh, which therefore has to stay where it is until the draws
        // are done, even as later renderers ask for more meshes.
        const Item item{&gpu, texture, key, toEye, index};
        // One item can go into two lists, here and among the casters; both copies refer to the
        // same entry of frameInstances_.
        if (seen) (m.transparent() ? blended_ : opaque_).push_back(item);
        // Judged by the material's colour alone: an alpha of 0.5 or less casts no shadow, and the
        // texture's alpha plays no part.
        if (casts && m.color.a > 0.5f) casters_.push_back(item);
    }
    // Near first within each batch, so the depth test spares the shading of what they hide.
    // The mirror flag is the top bit; order by the rest first, so huge things stay last either way.
    constexpr std::uint64_t kOrder = ~(std::uint64_t{1} << 63);
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        const std::uint64_t ka = a.key & kOrder, kb = b.key & kOrder;
        if (ka != kb) return ka < kb;
        // Same batch but for the mirror flag: the unmirrored items come first, so the two windings
        // form two runs instead of alternating.
        if (a.key != b.key) return a.key < b.key;
        return a.distance < b.distance;
    });
    OrderRunsFrontToBack();
    // Farthest first, because blending needs what lies behind to be in the picture already. Equal
    // meshes are batched here only where they happen to be neighbours.
    std::sort(blended_.begin(), blended_.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });
    // By key alone: the depth pass shades nothing, so grouping into few draws matters more than
    // distance.
    std::sort(casters_.begin(), casters_.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
    // Opaque, blended, casters: the draw steps work out their first instance from this layout, so
    // it must change together with them.
    instances_.clear();
    for (const Item& it : opaque_)
        instances_.push_back(frameInstances_[it.instance]);
    for (const Item& it : blended_)
        instances_.push_back(frameInstances_[it.instance]);
    const std::size_t casterBase = instances_.size();
    for (const Item& it : casters_)
        instances_.push_back(frameInstances_[it.instance]);
    Upload(instances_);
    instances_.resize(casterBase); // the shadow pass reads the casters just past the camera's instances
    stats_.objectsDrawn = static_cast<int>(opaque_.size() + blended_.size());
    stats_.shadowCasters = static_cast<int>(casters_.size());
    // With no casters the map is not drawn, and DrawLit picks a variant without shadows, so an old
    // map is not sampled.
    view_.shadows = shadows && !casters_.empty();
}

// May be called ahead of DrawLit or left to it; it does nothing if the map is drawn already or the
// frame has no shadows.
void ScenePass::DrawShadows() {
    if (!view_.lit || !view_.shadows || view_.shadowsDrawn) return;
    view_.shadowsDrawn = true;
    GLint target = 0;
    // The picture may be going into an offscreen buffer, so the caller's target is remembered and
    // bound again after the map.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    DrawShadowMap(view_.shadow.lightViewProjection);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
}

// Draws the frame that the last Cull prepared into the bound framebuffer, and needs that Cull to
// have run. The shadow map comes first because it changes the viewport, which is set right after
// it.
void ScenePass::DrawLit() {
    DrawShadows();
    glViewport(0, 0, view_.width, view_.height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    const RenderSettings& settings = *view_.settings;
    if (!view_.lit) {
        const Color& c = settings.skyHorizonColor;
        glClearColor(c.r, c.g, c.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    const SunState& sun = view_.sun;
    const Matrix4& viewProjection = view_.viewProjection;
    const Vector3& eye = view_.eye;
    const Matrix4& lightViewProjection = view_.shadow.lightViewProjection;
    const float radius = view_.shadowRadius;

    if (view_.clearToColor) {
        const Color& c = view_.background;
        glClearColor(c.r, c.g, c.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // The colour is left alone because the sky will fill every pixel the opaque meshes do not
        // cover.
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    const bool shadowsOn = view_.shadows;
    const int fogMode = !settings.fog ? 0 : settings.fogMode == FogMode::Linear ? 1 : 2;
    const LitVariant& lit = Lit(fogMode, shadowsOn, settings.imageQuality.softShadows);
    const Uniforms& u = lit.u;
    glUseProgram(lit.program.id());
    // Maps the light's clip range of -1 to 1 onto the 0 to 1 of texture coordinates and depth. The
    // scale applies first: -1 becomes -0.5 + 0.5 = 0, and 1 becomes 1.
    const Matrix4 bias = glm::translate(Matrix4(1.f), Vector3(0.5f)) * glm::scale(Matrix4(1.f), Vector3(0.5f));
    const Matrix4 shadowMatrix = bias * lightViewProjection;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    glUniform3fv(u.cameraPosition, 1, glm::value_ptr(eye));
    // One and a half shadow texels in world units. If the map were 2000 texels wide, a radius of
    // 50 would give texels of 0.05 and an offset of 0.075.
    glUniform1f(u.normalOffset, radius * 2.f / kShadowMapSize * 1.5f);
    const Vector3 toSun = -glm::normalize(sun.direction);
    glUniform3fv(u.toSun, 1, glm::value_ptr(toSun));
    glUniform3fv(u.sunColor, 1, glm::value_ptr(sun.color));
    const Color& a = settings.ambientLight;
    glUniform3f(u.ambientSky, a.r, a.g, a.b);
    glUniform3f(u.ambientGround, a.r * 0.55f, a.g * 0.55f, a.b * 0.55f);
    // The shader's mix extrapolates beyond 1, which could turn the sunlight negative in shadow.
    glUniform1f(u.shadowStrength, std::clamp(sun.shadowStrength, 0.f, 1.f));
    glUniform1f(u.shadowTexel, 1.f / kShadowMapSize);
    glUniform3f(u.fogColor, settings.fogColor.r, settings.fogColor.g, settings.fogColor.b);
    // x and y are for linear fog, z for exponential. With start 20 and end 100, a point 60 away
    // keeps (100 - 60) / 80 = half of its own colour.
    glUniform3f(u.fogParams, settings.fogStartDistance, settings.fogEndDistance, settings.fogDensity);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    // Back to unit 0, since DrawRuns binds its textures to whichever unit is active.
    glActiveTexture(GL_TEXTURE0);

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    DrawRuns(opaque_, 0, true, stats_.drawCalls, stats_.triangles);
    if (!view_.clearToColor) {
        // After the opaque meshes and before the blended ones, which need the sky behind them to
        // blend with.
        DrawSky(settings, sun, glm::inverse(viewProjection), eye);
        // DrawSky switched to its own program, and the blended runs use the lit one again.
        glUseProgram(lit.program.id());
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    }
    if (!blended_.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Blended meshes are still hidden by opaque ones in front, but do not write depth and so
        // do not cut each other out.
        glDepthMask(GL_FALSE);
        DrawRuns(blended_, opaque_.size(), true, stats_.drawCalls, stats_.triangles);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // The index buffer binding belongs to the vertex array, so later code that binds its own would
    // otherwise alter the last mesh's.
    glBindVertexArray(0);
}

} // namespace engine
