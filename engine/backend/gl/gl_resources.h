#pragma once
// GPU copies of the engine's immutable meshes and textures, made on first use and dropped once
// nothing in the game holds the original any more (checked by Sweep).
#include "engine/graphics/mesh.h"
#include "engine/graphics/texture.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

struct GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    std::uint32_t slot = 0; // small dense number for sort keys
};

class GlResources {
public:
    GlResources() = default;
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    // Creates the 1×1 white texture and the vertex layout's attribute slots.
    void Init();
    // The GPU copy of `mesh`, uploaded on first use. The VAO's per-instance attributes read from
    // `instanceBuffer`; the caller points them at a batch with BindInstances.
    const GpuMesh& Mesh(const MeshPtr& mesh, GLuint instanceBuffer);
    // The GPU texture of `texture` (the white texture for none).
    GLuint Texture(const TexturePtr& texture);
    GLuint white() const { return white_; }
    // Tiled textures that ask for trilinear filtering blend between their two nearest mip levels
    // when on, else take the nearest level (half the texture reads); applied to all of them at once.
    void SetTrilinear(bool on);
    // The mip levels the GPU copy of `texture` holds (0 when it has none yet), read back from GL.
    int MipLevels(const TexturePtr& texture);
    // Whether the GPU copy of `texture` blends between mip levels, read back from GL.
    bool BlendsMipLevels(const TexturePtr& texture);
    // Deletes GPU copies whose originals are gone.
    void Sweep();

    // Per-instance data: model matrix, colour, emission (w: receives shadows), uv scale and offset.
    struct Instance {
        float model[16];
        float color[4];
        float emission[4];
        float uvTransform[4];
    };
    // Points the bound VAO's instance attributes at instance number `first` of the instance buffer.
    static void BindInstances(std::size_t first);

private:
    struct MeshEntry {
        std::weak_ptr<const engine::Mesh> source;
        GpuMesh gpu;
    };
    struct TextureEntry {
        std::weak_ptr<const engine::Texture> source;
        GLuint id = 0;
        bool trilinear = false; // mipmapped and asks for trilinear filtering
    };
    GLuint Upload(const engine::Texture& texture);
    GLint MipFilter(bool trilinear) const {
        return trilinear && trilinear_ ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    }

    std::unordered_map<std::uint64_t, MeshEntry> meshes_;
    std::unordered_map<std::uint64_t, TextureEntry> textures_;
    std::uint32_t nextMeshSlot_ = 1;
    GLuint white_ = 0;
    bool trilinear_ = true;
};

} // namespace engine
