#pragma once
// GlProgram: a linked GLSL program built from vertex and fragment source; reports compile and
// link failures as one line and stays empty (id 0) so a broken shader draws nothing.
#include <epoxy/gl.h>

#include <string>

namespace engine {

// Vertex source of one triangle covering the whole viewport, drawn with glDrawArrays(GL_TRIANGLES,
// 0, 3) and an empty vertex array: for passes whose pixels each read their own texel.
extern const char* const kFullScreenTriangleVertex;

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure returns false with the driver's message in `whyNot`.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& whyNot);
    GLuint id() const { return id_; }
    // Location of a uniform, -1 when the program has none of that name.
    GLint Uniform(const char* name) const { return id_ ? glGetUniformLocation(id_, name) : -1; }

private:
    GLuint id_ = 0;
};

} // namespace engine
