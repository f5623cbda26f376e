/*
 * Gathers textured, tinted triangles in memory and hands them to OpenGL in one go. A frame runs
 * begin, then quads and triangles from back to front, then end; both shape calls go through add,
 * which picks the list of corners a shape joins by texture and overlap. A quad first looks at what
 * it hides, so earlier shapes are dropped or cut before it is added itself. The lists hold bare
 * pointers to their textures, so a texture must live until end has drawn it.
 */
#include "desktop/render/ui_batch.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace app {

namespace {
// Locations 0, 1 and 2 must match the attribute pointers the constructor sets.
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
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";
}  // namespace

// Needs a current OpenGL context, as the destructor does. Each attribute pointer records the
// buffer bound at that moment, so the vertex buffer is bound before them.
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
    // Only the count goes back to zero; add clears an old list when it takes it up again.
    used_ = 0;
    covered_ = false;
    opaqueAreas_.clear();
}

// A gap under one pixel counts too: a box ending at x 10 touches one starting at 10.5 (9.5 < 10),
// but not one starting at 11 (10 < 10 fails).
bool UiBatch::Bounds::touches(const Bounds& o) const {
    // A pixel to spare on every side: shapes that only meet at an edge count as touching.
    return x0 - 1 < o.x1 && o.x0 - 1 < x1 && y0 - 1 < o.y1 && o.y0 - 1 < y1;
}

// `corners` must not be empty: the box starts from its first corner.
void UiBatch::add(const GlTexture& texture, std::initializer_list<Vertex> corners, bool plainRect) {
    Bounds b{corners.begin()->position.x, corners.begin()->position.y, corners.begin()->position.x, corners.begin()->position.y};
    for (const Vertex& v : corners) {
        b.x0 = std::min(b.x0, v.position.x);
        b.y0 = std::min(b.y0, v.position.y);
        b.x1 = std::max(b.x1, v.position.x);
        b.y1 = std::max(b.y1, v.position.y);
    }
    // The latest draw of this texture that no later draw's shape stands between.
    Draw* into = nullptr;
    // The search goes back from the newest list and takes the first of the same texture. A list of
    // another texture with a shape touching this one ends it, as joining anything older would put
    // the new shape beneath that one.
    for (std::size_t i = used_; i-- > 0;) {
        Draw& d = draws_[i];
        if (d.texture == &texture) {
            into = &d;
            break;
        }
        // The list's overall box is the cheap first test; single shapes are looked at only when it
        // touches.
        if (d.all.touches(b) && std::any_of(d.shapes.begin(), d.shapes.end(), [&](const Shape& s) { return s.bounds.touches(b); })) break;
    }
    if (!into) {
        if (used_ == draws_.size()) draws_.emplace_back();
        into = &draws_[used_++];
        into->texture = &texture;
        into->vertices.clear();
        into->shapes.clear();
        // A reused list still holds the box of its last use, so the box starts afresh from this
        // shape.
        into->all = b;
    }
    into->shapes.push_back({b, into->vertices.size(), corners.size(), plainRect});
    into->vertices.insert(into->vertices.end(), corners);
    into->all = {std::min(into->all.x0, b.x0), std::min(into->all.y0, b.y0), std::max(into->all.x1, b.x1), std::max(into->all.y1, b.y1)};
}

void UiBatch::quad(const GlTexture& texture, const PixelRect& r, const UvRect& uv, glm::vec4 color) {
    // An opaque picture over the whole target hides everything before it.
    bool hidesAll =
        texture.opaque() && color.a >= 1 && r.x <= 0 && r.y <= 0 && r.x + r.width >= float(width_) && r.y + r.height >= float(height_);
    // Dropping the lists is enough, as the quad itself is added below. The covered flag then holds
    // until the next begin, whatever is put on top.
    if (hidesAll) {
        used_ = 0;
        covered_ = true;
    }
    // The opaque middle of a picture drawn whole hides the plain rectangles under it. Its
    // pixels there are exactly opaque where both texels the smoothing blends on either side
    // of the pixel's centre are: one texel in from the middle's edge, and whole pixels inward.
    const TexelBox& m = texture.opaqueMiddle();
    // The sums below map texels to pixels for the full 0 to 1 range only, so a picture drawn in
    // part is left out.
    if (!hidesAll && !m.empty() && color.a >= 1 && uv.u0 == 0 && uv.v0 == 0 && uv.u1 == 1 && uv.v1 == 1) {
        // Across, a middle from 8 to 120 in a picture 128 texels wide, drawn 256 pixels wide from
        // x 0, gives 9.5 / 128 * 256 = 19, so 20, and 119.5 / 128 * 256 = 239, so 238. Texel rows
        // count downward, so m.y1 gives the lower edge.
        float tw = float(texture.width()), th = float(texture.height());
        Bounds hidden{
            std::ceil(r.x + (float(m.x0) + 1.5f) / tw * r.width) + 1, std::ceil(r.y + (1 - (float(m.y1) - 0.5f) / th) * r.height) + 1,
            std::floor(r.x + (float(m.x1) - 0.5f) / tw * r.width) - 1, std::floor(r.y + (1 - (float(m.y0) + 1.5f) / th) * r.height) - 1};
        if (hidden.x1 - hidden.x0 >= 32 && hidden.y1 - hidden.y0 >= 32) {
            // Runs before this picture is added, so only shapes beneath it can be cut.
            cutOut(hidden);
            opaqueAreas_.push_back({hidden.x0, hidden.y0, hidden.x1, hidden.y1});
        }
    }
    // Pixels go up while v goes down the picture, so the bottom corners take v1.
    glm::vec2 bl{r.x, r.y}, br{r.x + r.width, r.y}, tr{r.x + r.width, r.y + r.height}, tl{r.x, r.y + r.height};
    glm::vec2 ubl{uv.u0, uv.v1}, ubr{uv.u1, uv.v1}, utr{uv.u1, uv.v0}, utl{uv.u0, uv.v0};
    add(texture, {{bl, ubl, color}, {br, ubr, color}, {tr, utr, color}, {bl, ubl, color}, {tr, utr, color}, {tl, utl, color}},
        texture.plainWhite());
}

// Cuts only rectangles that reach past the hole on all four sides; others stay whole and are
// simply painted over. A 100 by 100 rectangle with a hole from 20 to 80 both ways becomes two
// bands of 100 by 20 and two of 20 by 60: 6400 pixels instead of 10000.
void UiBatch::cutOut(const Bounds& hidden) {
    for (std::size_t i = 0; i < used_; ++i) {
        Draw& d = draws_[i];
        for (std::size_t k = 0; k < d.shapes.size(); ++k) {
            Shape& s = d.shapes[k];
            const Bounds& b = s.bounds;
            if (!s.plainRect || !(b.x0 < hidden.x0 && hidden.x1 < b.x1 && b.y0 < hidden.y0 && hidden.y1 < b.y1)) continue;
            // Four bands around the hole; its edges are whole pixels, so every pixel's centre
            // lies in exactly one band or in the hole.
            glm::vec4 color = d.vertices[s.first].color;
            std::vector<Vertex> bands;
            auto band = [&](float x0, float y0, float x1, float y1) {
                glm::vec2 bl{x0, y0}, br{x1, y0}, tr{x1, y1}, tl{x0, y1};
                bands.insert(bands.end(), {{bl, {0, 1}, color},
                                           {br, {1, 1}, color},
                                           {tr, {1, 0}, color},
                                           {bl, {0, 1}, color},
                                           {tr, {1, 0}, color},
                                           {tl, {0, 0}, color}});
            };
            band(b.x0, b.y0, b.x1, hidden.y0);
            band(b.x0, hidden.y1, b.x1, b.y1);
            band(b.x0, hidden.y0, hidden.x0, hidden.y1);
            band(hidden.x1, hidden.y0, b.x1, hidden.y1);
            // The bands go in where the old corners stood, which keeps the shapes of the list in
            // their order.
            auto at = d.vertices.begin() + static_cast<std::ptrdiff_t>(s.first);
            at = d.vertices.erase(at, at + static_cast<std::ptrdiff_t>(s.count));
            d.vertices.insert(at, bands.begin(), bands.end());
            // Six corners become 24, so every later shape in this list starts 18 further on.
            std::size_t grown = bands.size() - s.count;
            s.count = bands.size();
            // The shape is no longer one rectangle, so it cannot be cut again. Its bounds stay the
            // outer box, and the hole still counts as taken in overlap tests.
            s.plainRect = false;
            for (std::size_t j = k + 1; j < d.shapes.size(); ++j) d.shapes[j].first += grown;
        }
    }
}

void UiBatch::triangle(const GlTexture& texture, glm::vec2 a, glm::vec2 ua, glm::vec2 b, glm::vec2 ub, glm::vec2 c, glm::vec2 uc,
                       glm::vec4 color) {
    add(texture, {{a, ua, color}, {b, ub, color}, {c, uc, color}});
}

void UiBatch::end() {
    lastDrawCalls_ = static_cast<int>(used_);
    if (used_ == 0) return;
    upload_.clear();
    for (std::size_t i = 0; i < used_; ++i) upload_.insert(upload_.end(), draws_[i].vertices.begin(), draws_[i].vertices.end());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_->use();
    program_->set("uProjection", glm::ortho(0.0f, float(width_), 0.0f, float(height_)));
    program_->set("uTexture", 0);
    glBindVertexArray(vao_);
    // The vertex array does not remember this binding, and the upload goes to whatever buffer is
    // bound.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(Vertex)), upload_.data(), GL_STREAM_DRAW);
    // The lists lie end to end in the buffer: with 6 and 12 corners, the second call starts at 6.
    GLint first = 0;
    for (std::size_t i = 0; i < used_; ++i) {
        auto count = static_cast<GLsizei>(draws_[i].vertices.size());
        draws_[i].texture->bind(0);
        glDrawArrays(GL_TRIANGLES, first, count);
        first += count;
    }
    glBindVertexArray(0);
    // A second end without new shapes draws nothing; the covered flag and the opaque areas stay
    // readable until begin.
    used_ = 0;
}

}  // namespace app
