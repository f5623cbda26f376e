#pragma once
// 2D drawing in window pixels (origin bottom-left, y up): textured and tinted quads and
// triangles, gathered over a frame and drawn at its end. On the software renderer a frame of
// menus costs what its pixels and its draw calls cost, so the gathering
// - drops whatever an opaque picture over the whole target hides, and the part of a plain
//   filled rectangle (a screen dimmer) that the opaque middle of a later picture hides,
// - puts a shape into an earlier draw of the same texture when nothing drawn in between
//   touches it (the order of shapes that share no pixel does not change the picture),
// and the frame's corners go to the GPU in one upload.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "desktop/render/gl_program.h"
#include "desktop/render/gl_texture.h"
#include "desktop/render/screen_areas.h"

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

    // Starts gathering a frame for a target of this size; no drawing yet.
    void begin(int pixelWidth, int pixelHeight);
    void quad(const GlTexture& texture, const PixelRect& r, const UvRect& uv, glm::vec4 color);
    // A triangle with per-corner texture coordinates.
    void triangle(const GlTexture& texture, glm::vec2 a, glm::vec2 ua, glm::vec2 b, glm::vec2 ub, glm::vec2 c, glm::vec2 uc,
                  glm::vec4 color);
    // Whether what was gathered since begin hides the whole target: nothing drawn under it shows.
    bool coversTarget() const { return covered_; }
    // The opaque middles of the pictures gathered since begin: what is drawn under them never shows.
    const std::vector<ScreenArea>& opaqueAreas() const { return opaqueAreas_; }
    // Draws what was gathered over the bound target.
    void end();
    int lastDrawCalls() const { return lastDrawCalls_; }

private:
    struct Vertex {
        glm::vec2 position, uv;
        glm::vec4 color;
    };
    struct Bounds {
        float x0, y0, x1, y1;
        bool touches(const Bounds& o) const;
    };
    struct Shape {
        Bounds bounds;
        std::size_t first, count;  // corners in its draw
        bool plainRect;            // a rectangle of a plain white picture: only its tint shows
    };
    // Shapes of one texture drawn in one call, in the order they came.
    struct Draw {
        const GlTexture* texture = nullptr;
        std::vector<Vertex> vertices;
        std::vector<Shape> shapes;
        Bounds all{};
    };
    void add(const GlTexture& texture, std::initializer_list<Vertex> corners, bool plainRect = false);
    // Leaves out what of the plain rectangles gathered so far lies inside `hidden`.
    void cutOut(const Bounds& hidden);

    std::unique_ptr<GlProgram> program_;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<Draw> draws_;  // the first `used_` are this frame's; the rest keep their capacity
    std::size_t used_ = 0;
    std::vector<Vertex> upload_;
    bool covered_ = false;
    std::vector<ScreenArea> opaqueAreas_;
    int width_ = 1, height_ = 1;
    int lastDrawCalls_ = 0;
};

}  // namespace app
