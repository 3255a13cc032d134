#pragma once
// ParticlePass: draws every live particle of the active particle systems as a small square that
// faces the camera, coloured per particle, after the opaque scene and before the interface.
// All particles of a frame go into one buffer and one draw; the buffers are reused, so a steady
// frame allocates nothing.
#include "engine/backend/gl/gl_program.h"
#include "engine/math/math_types.h"

#include <epoxy/gl.h>

#include <string>
#include <vector>

namespace engine {

class Camera;
class GraphicsScene;

class ParticlePass {
public:
    ~ParticlePass();
    // Makes the shader and buffers; false with the driver's reason when it cannot.
    bool Init(std::string& whyNot);
    // Draws the particles seen by `camera` into the bound framebuffer (depth tested, not written).
    void Draw(const GraphicsScene& scene, const Camera* camera, int width, int height);
    // Particles drawn in the last frame.
    int drawnCount() const { return drawn_; }

private:
    struct Vertex {
        Vector3 position;
        Vector4 color;
        Vector3 corner; // the quad corner (x, y in -1 … 1) and whether the puff is round and soft (z)
    };
    GlProgram program_;
    GLint viewProjection_ = -1;
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::size_t vertexCapacity_ = 0; // vertices the GPU buffer holds
    std::size_t indexQuads_ = 0;     // quads the index buffer covers
    std::vector<Vertex> vertices_;   // reused every frame
    std::vector<GLuint> indices_;
    int drawn_ = 0;
};

} // namespace engine
