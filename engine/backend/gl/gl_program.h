#pragma once
// GlProgram: a linked GLSL program built from vertex and fragment source; reports compile and
// link failures as one line and stays empty (id 0) so a broken shader draws nothing.
#include <epoxy/gl.h>

#include <string>

namespace engine {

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
