#pragma once
// 2D drawing in window pixels (origin bottom-left, y up): textured and tinted quads and
// triangles, batched while the texture stays the same.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "desktop/render/gl_program.h"
#include "desktop/render/gl_texture.h"

namespace app {

struct PixelRect {
    float x, y, width, height;  // bottom-left corner, pixels
};

// Texture coordinates of a quad: u0,v0 the top-left of the picture, u1,v1 its bottom-right.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class UiBatch {
public:
    UiBatch();
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;

    void begin(int pixelWidth, int pixelHeight);
    void quad(const GlTexture& texture, const PixelRect& r, const UvRect& uv, glm::vec4 color);
    // A triangle with per-corner texture coordinates.
    void triangle(const GlTexture& texture, glm::vec2 a, glm::vec2 ua, glm::vec2 b, glm::vec2 ub, glm::vec2 c, glm::vec2 uc, glm::vec4 color);
    void end();

private:
    struct Vertex {
        glm::vec2 position, uv;
        glm::vec4 color;
    };
    void use(const GlTexture& texture);
    void flush();

    std::unique_ptr<GlProgram> program_;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<Vertex> vertices_;
    const GlTexture* texture_ = nullptr;
    int width_ = 1, height_ = 1;
};

}  // namespace app
