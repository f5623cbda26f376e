#include "desktop/render/scene_pass.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "desktop/render/frustum.h"
#include "desktop/render/scene_shaders.h"

namespace app {

namespace {
// The unit quad a sprite's model places.
constexpr glm::vec3 kSpriteMin{-0.5f, -0.5f, 0}, kSpriteMax{0.5f, 0.5f, 0};
// The bounds of a drawing that may reach anywhere on the window (the sky, streamed batches).
std::optional<ScreenArea> anywhere() { return std::nullopt; }

// Serves points, glow triangles and lines alike. The line shader does not read size, so glow and
// lines just fill in 1.
struct StreamVertex {
    glm::vec3 position;
    float size;
    glm::vec4 color;
};
}  // namespace

ScenePass::ScenePass()
    : mesh_(std::make_unique<GlProgram>("mesh", shaders::kMeshVertex, shaders::kMeshFragment)),
      sky_(std::make_unique<GlProgram>("sky", shaders::kSkyVertex, shaders::kSkyFragment)),
      points_(std::make_unique<GlProgram>("points", shaders::kPointVertex, shaders::kPointFragment)),
      lines_(std::make_unique<GlProgram>("lines", shaders::kLineVertex, shaders::kLineFragment)),
      sprites_(std::make_unique<GlProgram>("sprites", shaders::kSpriteVertex, shaders::kSpriteFragment)) {
    // The sky's grid: 24 x 12 cells over normalised device coordinates.
    std::vector<glm::vec2> grid;
    constexpr int kColumns = 24, kRows = 12;
    // Column 0 maps to -1, column 12 to 0 and column 24 to 1. The float factor keeps the division
    // from being done in integers.
    auto at = [](int c, int r) { return glm::vec2(-1 + 2.0f * float(c) / kColumns, -1 + 2.0f * float(r) / kRows); };
    // Two triangles per cell without an index buffer: 24 x 12 x 6 = 1728 corners.
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            grid.insert(grid.end(), {at(c, r), at(c + 1, r), at(c + 1, r + 1), at(c, r), at(c + 1, r + 1), at(c, r + 1)});
    skyCorners_ = static_cast<GLsizei>(grid.size());
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &skyVbo_);
    // In spite of its name this vertex array holds the sky grid's attribute. A pointer call
    // records the buffer bound at that moment, so the buffer is bound first.
    glBindVertexArray(emptyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(glm::vec2)), grid.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
    glGenVertexArrays(1, &streamVao_);
    glGenBuffers(1, &streamVbo_);
    // The stream buffer has no storage yet. The draw helpers later fill the same buffer object, so
    // the attribute pointers recorded here keep working.
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(StreamVertex), reinterpret_cast<void*>(offsetof(StreamVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, sizeof(StreamVertex), reinterpret_cast<void*>(offsetof(StreamVertex, size)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(StreamVertex), reinterpret_cast<void*>(offsetof(StreamVertex, color)));
    glBindVertexArray(0);
}

// The GL context has to be current still when the pass is destroyed.
ScenePass::~ScenePass() {
    glDeleteBuffers(1, &streamVbo_);
    glDeleteVertexArrays(1, &streamVao_);
    glDeleteBuffers(1, &skyVbo_);
    glDeleteVertexArrays(1, &emptyVao_);
}

// Callers make the program current first. Meshes use all of these values; the sprite shader reads
// just the ones its haze needs: uSkyHorizon, uCamera and uHaze.
void ScenePass::setLight(GlProgram& p, const CameraView& camera, const SceneLook& look) {
    p.set("uTowardsSun", look.towardsSun);
    p.set("uSunColor", look.sunColor);
    p.set("uSkyZenith", look.skyZenith);
    p.set("uSkyHorizon", look.skyHorizon);
    p.set("uGroundBounce", look.groundBounce);
    p.set("uCamera", camera.position);
    p.set("uHaze", glm::vec2(look.hazeStart, look.hazeEnd));
}

void ScenePass::draw(sb::World& world, const CameraView& camera, SpriteTextures& sprites, const SceneLook& look,
                     const std::vector<ScreenArea>& hidden) {
    list_.clear();
    SceneFrame frame{list_, meshes_, sprites, camera};
    for (auto& m : modules_) m->collect(world, frame);
    // A course runs far beyond the screen; what lies outside the view is not drawn at all.
    Frustum view(camera.viewProjection());
    glm::mat4 viewProjection = camera.viewProjection();
    auto unseen = [&](const glm::mat4& model, glm::vec3 min, glm::vec3 max) {
        return !view.mayShow(model, min, max) ||
               hiddenBehind(hidden, viewProjection, model, min, max, camera.pixelWidth, camera.pixelHeight);
    };
    auto unseenMesh = [&](const MeshDraw& d) { return unseen(d.model, d.mesh->minCorner(), d.mesh->maxCorner()); };
    std::erase_if(list_.meshes, unseenMesh);
    std::erase_if(list_.clearMeshes, unseenMesh);
    std::erase_if(list_.sprites, [&](const SpriteDraw& d) { return unseen(d.model, kSpriteMin, kSpriteMax); });
    // On the software renderer a frame costs its pixels: those under an opaque panel's middle
    // need not be drawn, so the big drawings go through bands around it instead. The bands
    // share no pixel, so every pixel outside the middle sees the same drawings in the same
    // order as without them.
    pixelWidth_ = camera.pixelWidth;
    pixelHeight_ = camera.pixelHeight;
    hole_ = drawAroundHidden && !preparing ? largestHole(hidden, pixelWidth_, pixelHeight_) : PixelBox{0, 0, 0, 0};
    bands_ = hole_.empty() ? std::vector<PixelBox>{} : bandsAround(hole_, pixelWidth_, pixelHeight_);
    drawList(camera, look);
    if (!bands_.empty()) glDisable(GL_SCISSOR_TEST);
}

template <typename Bounds, typename Draw>
void ScenePass::aroundHole(Bounds boundsOf, Draw draw) {
    if (bands_.empty()) return draw();
    std::optional<ScreenArea> bounds = boundsOf();
    glEnable(GL_SCISSOR_TEST);
    // What a drawing does inside the hole never shows, so each is drawn whichever way costs
    // less: one that covers little of the hole goes once over the whole window (a draw for
    // each band costs its corners again), a big one or one of unknown extent around the hole.
    if (bounds && hole_.area().overlap(*bounds) * 64 < float(pixelWidth_) * float(pixelHeight_)) {
        glScissor(0, 0, pixelWidth_, pixelHeight_);
        return draw();
    }
    for (const PixelBox& b : bands_) {
        if (bounds && !bounds->nearlyTouches(b.area())) continue;
        glScissor(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
        draw();
    }
}

void ScenePass::drawList(const CameraView& camera, const SceneLook& look) {
    if (preparing) {
        auto keep = [](auto& v, std::size_t n) { v.erase(v.begin() + std::ptrdiff_t(std::min(v.size(), n)), v.end()); };
        keep(list_.meshes, 1);
        keep(list_.clearMeshes, 1);
        keep(list_.points, 1);
        keep(list_.lines, 1);
        keep(list_.glow, 3);
        std::vector<const GlTexture*> seen;
        std::erase_if(list_.sprites, [&](const SpriteDraw& s) {
            if (std::find(seen.begin(), seen.end(), s.texture) != seen.end()) return true;
            seen.push_back(s.texture);
            return false;
        });
    }
    glViewport(0, 0, camera.pixelWidth, camera.pixelHeight);
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    // A clear with the scissor on (preparing) would take a drawn way of its own.
    if (!preparing) glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Near ones first: the software renderer then skips shading what they hide.
    std::stable_sort(list_.meshes.begin(), list_.meshes.end(), [&](const MeshDraw& a, const MeshDraw& b) {
        return glm::distance(glm::vec3(a.model[3]), camera.position) < glm::distance(glm::vec3(b.model[3]), camera.position);
    });
    drawMeshes(list_.meshes, camera, look, skipFacesTurnedAway ? TurnedAway::SkippedOnClosed : TurnedAway::Drawn);
    drawSky(camera, look);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    drawSprites(camera, look);
    glDepthMask(GL_FALSE);
    drawMeshes(list_.clearMeshes, camera, look, TurnedAway::Drawn);
    drawGlow(camera);
    drawPoints(camera);
    // Lines are the debug overlay: over everything, so colliders inside the ground show.
    glDisable(GL_DEPTH_TEST);
    drawLines(camera);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    meshes_.endFrame();
}

void ScenePass::drawSky(const CameraView& camera, const SceneLook& look) {
    // At the far plane behind everything solid; it writes no depth of its own.
    glDepthMask(GL_FALSE);
    sky_->use();
    sky_->set("uInverseViewProjection", glm::inverse(camera.viewProjection()));
    sky_->set("uTowardsSun", look.towardsSun);
    sky_->set("uSunColor", look.sunColor);
    sky_->set("uSkyZenith", look.skyZenith);
    sky_->set("uSkyHorizon", look.skyHorizon);
    sky_->set("uGroundBounce", look.groundBounce);
    glBindVertexArray(emptyVao_);
    aroundHole(anywhere, [&] { glDrawArrays(GL_TRIANGLES, 0, skyCorners_); });
    glDepthMask(GL_TRUE);
}

void ScenePass::drawMeshes(const std::vector<MeshDraw>& draws, const CameraView& camera, const SceneLook& look, TurnedAway turnedAway) {
    if (draws.empty()) return;
    mesh_->use();
    mesh_->set("uViewProjection", camera.viewProjection());
    setLight(*mesh_, camera, look);
    // The software renderer drops a turned-away triangle before any pixel of it is tested or
    // shaded: about half of a closed mesh's triangles.
    bool culling = false;
    GLenum front = GL_CCW;
    for (const MeshDraw& d : draws) {
        bool cull = turnedAway == TurnedAway::SkippedOnClosed && d.mesh->closed();
        if (cull != culling) {
            culling = cull;
            if (cull)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
        }
        if (cull) {
            // The world is left-handed (+x right, +y up, +z ahead), so corners that run
            // counter-clockwise about a face's outward side run clockwise on the screen; a
            // mirroring model turns them over once more.
            GLenum modelFront = glm::determinant(glm::mat3(d.model)) < 0 ? GL_CCW : GL_CW;
            if (modelFront != front) {
                front = modelFront;
                glFrontFace(front);
            }
        }
        mesh_->set("uModel", d.model);
        mesh_->set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(d.model))));
        mesh_->set("uColor", d.color);
        auto bounds = [&] {
            return screenBounds(camera.viewProjection(), d.model, d.mesh->minCorner(), d.mesh->maxCorner(), camera.pixelWidth,
                                camera.pixelHeight);
        };
        aroundHole(bounds, [&] { d.mesh->draw(); });
    }
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

void ScenePass::drawSprites(const CameraView& camera, const SceneLook& look) {
    if (list_.sprites.empty()) return;
    // Far ones first, so nearer see-through edges blend over them.
    std::stable_sort(list_.sprites.begin(), list_.sprites.end(), [&](const SpriteDraw& a, const SpriteDraw& b) {
        auto distance = [&](const SpriteDraw& s) { return glm::distance(glm::vec3(s.model[3]), camera.position); };
        return distance(a) > distance(b);
    });
    sprites_->use();
    sprites_->set("uViewProjection", camera.viewProjection());
    sprites_->set("uTexture", 0);
    setLight(*sprites_, camera, look);
    const GpuMesh& quad = meshes_.shared("quad");
    for (const SpriteDraw& s : list_.sprites) {
        s.texture->bind(0);
        sprites_->set("uModel", s.model);
        sprites_->set("uColor", s.color);
        auto bounds = [&] {
            return screenBounds(camera.viewProjection(), s.model, kSpriteMin, kSpriteMax, camera.pixelWidth, camera.pixelHeight);
        };
        aroundHole(bounds, [&] { quad.draw(); });
    }
}

void ScenePass::drawPoints(const CameraView& camera) {
    if (list_.points.empty()) return;
    std::vector<StreamVertex> v;
    v.reserve(list_.points.size());
    for (auto& p : list_.points) v.push_back({p.position, p.size, p.color});
    glEnable(GL_PROGRAM_POINT_SIZE);
    points_->use();
    points_->set("uViewProjection", camera.viewProjection());
    // Pixels a unit spans at distance 1 from the camera.
    float pixelsPerUnit = float(camera.pixelHeight) / (2 * std::tan(glm::radians(camera.fieldOfView) / 2));
    points_->set("uPixelsPerUnit", pixelsPerUnit);
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(StreamVertex)), v.data(), GL_STREAM_DRAW);
    aroundHole(anywhere, [&] { glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(v.size())); });
    glDisable(GL_PROGRAM_POINT_SIZE);
}

void ScenePass::drawGlow(const CameraView& camera) {
    if (list_.glow.empty()) return;
    std::vector<StreamVertex> v;
    v.reserve(list_.glow.size());
    for (auto& g : list_.glow) v.push_back({g.position, 1, g.color});
    lines_->use();
    lines_->set("uViewProjection", camera.viewProjection());
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(StreamVertex)), v.data(), GL_STREAM_DRAW);
    aroundHole(anywhere, [&] { glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size())); });
}

void ScenePass::drawLines(const CameraView& camera) {
    if (list_.lines.empty()) return;
    std::vector<StreamVertex> v;
    v.reserve(list_.lines.size() * 2);
    for (auto& l : list_.lines) {
        v.push_back({l.from, 1, l.color});
        v.push_back({l.to, 1, l.color});
    }
    lines_->use();
    lines_->set("uViewProjection", camera.viewProjection());
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(StreamVertex)), v.data(), GL_STREAM_DRAW);
    aroundHole(anywhere, [&] { glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(v.size())); });
}

}  // namespace app
