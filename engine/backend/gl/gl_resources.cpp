/*
 * Keeps one GL copy per mesh and texture id in two hash maps, and uploads on a miss. A lookup
 * either returns the stored entry at once or creates the GL objects, fills them and records a weak
 * reference to the original. Because that reference does not keep the original alive, Sweep can
 * tell which entries have expired and delete their GL objects. All of this needs a current GL
 * context, and Init has to run before a null texture can resolve to the white one. Uploads and
 * texture queries change the active unit's GL_TEXTURE_2D binding and do not restore it.
 */
#include "engine/backend/gl/gl_resources.h"

#include <cstddef>

namespace engine {

GlResources::~GlResources() {
    for (auto& [id, e] : meshes_) {
        glDeleteVertexArrays(1, &e.gpu.vao);
        glDeleteBuffers(1, &e.gpu.vertexBuffer);
        glDeleteBuffers(1, &e.gpu.indexBuffer);
    }
    for (auto& [id, e] : textures_)
        glDeleteTextures(1, &e.id);
    // Still 0 when Init never ran, so an object that was never used makes no GL call here.
    if (white_) glDeleteTextures(1, &white_);
}

void GlResources::Init() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter expects mipmaps; with only level 0 present the texture would
    // count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// Needs the VAO bound and the instance buffer on GL_ARRAY_BUFFER, since each pointer call records
// the buffer bound at that moment. An Instance is 28 floats, 112 bytes, so first = 3 gives base
// 336 and its colour starts at 336 + 64 = 400.
void GlResources::BindInstances(std::size_t first) {
    const std::size_t stride = sizeof(Instance);
    const std::size_t base = first * stride;
    // A mat4 attribute takes four consecutive locations, here 4 to 7, one 16-byte column each.
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(Instance, model) + i * 16));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Instance, color)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Instance, emission)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Instance, uvTransform)));
}

// `instanceBuffer` is used only when the entry is created; a hit returns the VAO as it stands. The
// returned reference survives later insertions into the map, but not a Sweep that erases the
// entry.
const GpuMesh& GlResources::Mesh(const MeshPtr& mesh, GLuint instanceBuffer) {
    auto it = meshes_.find(mesh->id());
    if (it != meshes_.end()) return it->second.gpu;
    MeshEntry& e = meshes_[mesh->id()];
    e.source = mesh;
    GpuMesh& g = e.gpu;
    // Sweep does not give slots back, so a mesh uploaded again gets a new number.
    g.slot = nextMeshSlot_++;
    g.indexCount = static_cast<GLsizei>(mesh->indices().size());
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices().size() * sizeof(Vertex)),
                 mesh->vertices().data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    // Normalized bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glGenBuffers(1, &g.indexBuffer);
    // The element buffer binding is part of the VAO's state, so it must be made while this VAO is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(std::uint32_t)),
                 mesh->indices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint a = 4; a <= 10; ++a) {
        glEnableVertexAttribArray(a);
        // Divisor 1 advances these attributes once per instance instead of once per vertex.
        glVertexAttribDivisor(a, 1);
    }
    BindInstances(0);
    glBindVertexArray(0);
    return g;
}

GLuint GlResources::Upload(const engine::Texture& texture) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows are stored bottom first, which is what GL expects for v = 0 at the bottom.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    const bool point = texture.filterMode() == FilterMode::Point;
    const bool repeat = texture.wrapMode() == TextureWrapMode::Repeat;
    // Tiled ground and wall textures get mipmaps so distant tiles do not shimmer.
    if (texture.mipmapped()) {
        glGenerateMipmap(GL_TEXTURE_2D);
        // MipFilter also looks at the current trilinear switch, so textures uploaded after
        // SetTrilinear(false) start with the nearest level.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MipFilter(texture.filterMode() == FilterMode::Trilinear));
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return id;
}

// A hit binds nothing, while a miss leaves the new texture bound, so callers should bind the
// returned id themselves.
GLuint GlResources::Texture(const TexturePtr& texture) {
    if (!texture) return white_;
    auto it = textures_.find(texture->id());
    if (it != textures_.end()) return it->second.id;
    TextureEntry& e = textures_[texture->id()];
    e.source = texture;
    e.id = Upload(*texture);
    e.trilinear = texture->mipmapped() && texture->filterMode() == FilterMode::Trilinear;
    return e.id;
}

void GlResources::SetTrilinear(bool on) {
    if (on == trilinear_) return;
    // Set before the loop because MipFilter reads it.
    trilinear_ = on;
    for (auto& [id, e] : textures_) {
        if (!e.trilinear) continue;
        glBindTexture(GL_TEXTURE_2D, e.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MipFilter(true));
    }
}

int GlResources::MipLevels(const TexturePtr& texture) {
    if (!texture) return 0;
    auto it = textures_.find(texture->id());
    if (it == textures_.end()) return 0;
    glBindTexture(GL_TEXTURE_2D, it->second.id);
    int levels = 0;
    // GL reports width 0 for a level that does not exist. A mipmapped 256×256 texture has widths
    // 256 down to 1 at levels 0 to 8, so the loop stops at level 9 and returns 9; one without
    // mipmaps returns 1.
    for (GLint width = 1; levels < 32; ++levels) {
        glGetTexLevelParameteriv(GL_TEXTURE_2D, levels, GL_TEXTURE_WIDTH, &width);
        if (width == 0) break;
    }
    return levels;
}

bool GlResources::BlendsMipLevels(const TexturePtr& texture) {
    if (!texture) return false;
    auto it = textures_.find(texture->id());
    if (it == textures_.end()) return false;
    glBindTexture(GL_TEXTURE_2D, it->second.id);
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    return filter == GL_LINEAR_MIPMAP_LINEAR;
}

// The white texture is in neither map, so it stays until the destructor.
void GlResources::Sweep() {
    std::erase_if(meshes_, [](auto& kv) {
        if (!kv.second.source.expired()) return false;
        glDeleteVertexArrays(1, &kv.second.gpu.vao);
        glDeleteBuffers(1, &kv.second.gpu.vertexBuffer);
        glDeleteBuffers(1, &kv.second.gpu.indexBuffer);
        return true;
    });
    std::erase_if(textures_, [](auto& kv) {
        if (!kv.second.source.expired()) return false;
        glDeleteTextures(1, &kv.second.id);
        return true;
    });
}

} // namespace engine
