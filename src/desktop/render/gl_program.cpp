/*
 * Compiles two shader stages, links them into a program and looks up its uniforms by name.
 * Failures at either step surface as exceptions carrying the driver's log, so a constructed object
 * holds a linked program.
 */
#include "desktop/render/gl_program.h"

#include <stdexcept>
#include <string>

namespace app {

namespace {
GLuint compile(const char* program, GLenum stage, const char* source) {
    GLuint s = glCreateShader(stage);
    // GLSL wants the version directive first, so it is put in front here and the sources passed in
    // must not bring their own.
    const char* sources[] = {"#version 330 core\n", source};
    glShaderSource(s, 2, sources, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error(std::string("shader ") + program + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + ": " + log);
    }
    return s;
}
}  // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only marked for deletion; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        // The destructor does not run when a constructor throws, so the program is released here.
        glDeleteProgram(id_);
        throw std::runtime_error(std::string("program ") + name + ": " + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

// Caches a location of -1 too, so unknown names are looked up once; GL ignores values set there.
// The setters write to the program in use, so use() must come first.
GLint GlProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = glGetUniformLocation(id_, name);
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace app
