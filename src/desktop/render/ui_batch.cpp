/*
 * Gathers textured triangles and draws them in as few calls as the order of textures allows.
 * begin() sets the GL state and the program, quad() and triangle() append vertices, and a change
 * of texture or end() sends them off. Shapes keep their order, so later ones cover earlier ones.
 * Other code must not change the program or blend state between begin() and end().
 */
#include "desktop/render/ui_batch.h"

#include <glm/gtc/matrix_transform.hpp>

namespace app {

namespace {
const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";
// The texture is multiplied by the colour, so a white texture yields a plain coloured shape.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";
}  // namespace

UiBatch::UiBatch() : program_(std::make_unique<GlProgram>("ui", kVertex, kFragment)) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

UiBatch::~UiBatch() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void UiBatch::begin(int pixelWidth, int pixelHeight) {
    width_ = pixelWidth;
    height_ = pixelHeight;
    texture_ = nullptr;
    vertices_.clear();
    // Order alone decides what is on top, and triangles may wind either way.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_->use();
    // Maps pixels to clip space with y up: at a width of 800, x = 400 lands on 0.
    program_->set("uProjection", glm::ortho(0.0f, float(width_), 0.0f, float(height_)));
    program_->set("uTexture", 0);
}

// Pending vertices belong to the old texture, so they are flushed before the pointer changes.
// Textures are compared by address and must stay alive until the flush.
void UiBatch::use(const GlTexture& texture) {
    if (texture_ != &texture) {
        flush();
        texture_ = &texture;
    }
}

void UiBatch::quad(const GlTexture& texture, const PixelRect& r, const UvRect& uv, glm::vec4 color) {
    use(texture);
    glm::vec2 bl{r.x, r.y}, br{r.x + r.width, r.y}, tr{r.x + r.width, r.y + r.height}, tl{r.x, r.y + r.height};
    // The bottom corners take v1, because v runs down the picture while y runs up the window.
    glm::vec2 ubl{uv.u0, uv.v1}, ubr{uv.u1, uv.v1}, utr{uv.u1, uv.v0}, utl{uv.u0, uv.v0};
    vertices_.insert(vertices_.end(), {{bl, ubl, color}, {br, ubr, color}, {tr, utr, color}, {bl, ubl, color}, {tr, utr, color}, {tl, utl, color}});
}

void UiBatch::triangle(const GlTexture& texture, glm::vec2 a, glm::vec2 ua, glm::vec2 b, glm::vec2 ub, glm::vec2 c, glm::vec2 uc, glm::vec4 color) {
    use(texture);
    vertices_.insert(vertices_.end(), {{a, ua, color}, {b, ub, color}, {c, uc, color}});
}

void UiBatch::flush() {
    // The first use() after begin() arrives here with no texture and nothing to draw.
    if (vertices_.empty() || !texture_) return;
    texture_->bind(0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    // Clearing keeps the vector's capacity for the next batch.
    vertices_.clear();
}

void UiBatch::end() {
    flush();
    texture_ = nullptr;
    glBindVertexArray(0);
}

}  // namespace app
