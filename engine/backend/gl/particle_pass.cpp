/*
 * Builds camera-facing squares on the CPU from the scene's particle systems and draws them all
 * with one indexed call. Init compiles the shader and records the vertex layout in a VAO; until it
 * has succeeded, Draw has no program and returns at once. Each Draw rebuilds the vertex list from
 * scratch, uploads it, and enlarges the GPU buffers only when the frame needs more room than they
 * hold. The quads' corner coordinates travel with the vertices so that the fragment shader can
 * round off the squares of soft systems.
 */
#include "engine/backend/gl/particle_pass.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/fx/particle_system.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/internal/graphics_scene.h"

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {

// Positions arrive already in world space, so a single matrix serves the quads of every system.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
layout(location = 2) in vec3 corner;
uniform mat4 viewProjection;
out vec4 vColor;
out vec3 vCorner;
void main() {
    vColor = color;
    vCorner = corner;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

// vCorner.z picks the shape. At 1, alpha is full up to 0.35 from the centre and reaches zero at 1,
// so the square's corners, about 1.41 away, are discarded; at 0 the mix gives 1 and the whole
// square keeps its colour.
const char* kFragment = R"(#version 330 core
in vec4 vColor;
in vec3 vCorner;
out vec4 fragColor;
void main() {
    // A soft puff: full in its middle, fading to nothing at the rim of the circle the quad holds.
    float edge = 1.0 - smoothstep(0.35, 1.0, length(vCorner.xy));
    float alpha = vColor.a * mix(1.0, edge, vCorner.z);
    if (alpha <= 0.0) discard;
    fragColor = vec4(vColor.rgb, alpha);
}
)";

} // namespace

ParticlePass::~ParticlePass() {
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// The shader is built first, so a failure returns before any buffer or VAO exists.
bool ParticlePass::Init(std::string& whyNot) {
    if (!program_.Build(kVertex, kFragment, whyNot)) return false;
    viewProjection_ = program_.Uniform("viewProjection");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, corner)));
    // The VAO remembers this index buffer binding, which is why Draw binds only the VAO to reach
    // it. The GL_ARRAY_BUFFER binding is not part of the VAO, so Draw binds that one again before
    // uploading.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindVertexArray(0);
    return true;
}

void ParticlePass::Draw(const GraphicsScene& scene, const Camera* camera, int width, int height) {
    // Reset before the early returns, so a frame that draws nothing reports zero.
    drawn_ = 0;
    if (!camera || !program_.id() || scene.particleSystems().empty()) return;
    // Corners along the camera's own right and up axes, so every square faces the viewer.
    const Transform* eye = camera->transform();
    const Vector3 right = eye->right();
    const Vector3 up = eye->up();
    vertices_.clear();
    for (const ParticleSystem* system : scene.particleSystems()) {
        const int count = system->particleCount();
        const std::vector<Particle>& particles = system->particles();
        // Particles of a local-space system move with their object.
        const Matrix4 toWorld = system->worldSpace ? Matrix4(1.f) : system->transform()->localToWorldMatrix();
        const float soft = system->softRound ? 1.f : 0.f;
        for (int i = 0; i < count; ++i) {
            const Particle& p = particles[static_cast<std::size_t>(i)];
            // Only the centre goes through the object's matrix. The square's size comes from
            // p.size alone, so scaling the object spreads its particles without enlarging them.
            const Vector3 centre = system->worldSpace ? p.position : Vector3(toWorld * Vector4(p.position, 1.f));
            const float half = p.size * 0.5f;
            // Fade out over the last fifth of the particle's life.
            const float left = p.lifetime > 0.f ? 1.f - p.age / p.lifetime : 0.f;
            // With a lifetime of 2 and an age of 1.8, left is 0.1 and alpha is halved; up to age
            // 1.6 the clamp keeps it full.
            const Vector4 color(p.color.r, p.color.g, p.color.b, p.color.a * std::clamp(left * 5.f, 0.f, 1.f));
            const Vector3 r = right * half, u = up * half;
            // Corners go round the square from bottom-left, the order the index pattern below
            // relies on.
            vertices_.push_back({centre - r - u, color, {-1.f, -1.f, soft}});
            vertices_.push_back({centre + r - u, color, {1.f, -1.f, soft}});
            vertices_.push_back({centre + r + u, color, {1.f, 1.f, soft}});
            vertices_.push_back({centre - r + u, color, {-1.f, 1.f, soft}});
        }
    }
    const std::size_t quads = vertices_.size() / 4;
    if (quads == 0) return;
    drawn_ = static_cast<int>(quads);

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Growth at least doubles: with room for 400 vertices, a need for 404 allocates 800. The new
    // storage starts without contents, which is fine because the whole list is uploaded next.
    if (vertices_.size() > vertexCapacity_) {
        vertexCapacity_ = std::max(vertices_.size(), vertexCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_ * sizeof(Vertex)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
    // Indices depend only on the quad's number, never on the particles, so they are written again
    // only when the buffer grows. Quad 1 starts at vertex 4 and gets 4, 5, 6 and 4, 6, 7.
    if (quads > indexQuads_) {
        indexQuads_ = std::max(quads, indexQuads_ * 2);
        indices_.resize(indexQuads_ * 6);
        for (std::size_t q = 0; q < indexQuads_; ++q) {
            const GLuint b = static_cast<GLuint>(q * 4);
            const GLuint quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            std::copy(quad, quad + 6, indices_.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(GLuint)),
                     indices_.data(), GL_STATIC_DRAW);
    }

    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.f;
    const Matrix4 viewProjection = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
    glUseProgram(program_.id());
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, &viewProjection[0][0]);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE); // seen through one another, hidden behind the scene
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The index buffer may cover more quads than this frame has, so the count comes from quads.
    // Overlapping particles blend in the order they were appended.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    // The depth mask also governs depth clears, so leaving it off would keep a later clear from
    // working.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

} // namespace engine
