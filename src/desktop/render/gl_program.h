#pragma once
// A linked GLSL program made from vertex and fragment source, with uniform setters.

#include <string>
#include <unordered_map>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace app {

class GlProgram {
public:
    // Throws std::runtime_error with the compiler's log when a stage fails.
    GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;

    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name);
    void set(const char* name, float v) { glUniform1f(uniform(name), v); }
    void set(const char* name, int v) { glUniform1i(uniform(name), v); }
    void set(const char* name, const glm::vec2& v) { glUniform2fv(uniform(name), 1, &v[0]); }
    void set(const char* name, const glm::vec3& v) { glUniform3fv(uniform(name), 1, &v[0]); }
    void set(const char* name, const glm::vec4& v) { glUniform4fv(uniform(name), 1, &v[0]); }
    void set(const char* name, const glm::mat3& m) { glUniformMatrix3fv(uniform(name), 1, GL_FALSE, &m[0][0]); }
    void set(const char* name, const glm::mat4& m) { glUniformMatrix4fv(uniform(name), 1, GL_FALSE, &m[0][0]); }

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace app
