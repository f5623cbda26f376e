#include "desktop/render/shader_warm_up.h"

#include <array>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "desktop/render/render_target.h"

namespace app {

namespace {

// Smoothed textures of every kind of size a picture or a text has: each side a power of two
// or not. Opaque grey: drawn at full alpha they take the unblended way, at half alpha the other.
std::vector<std::unique_ptr<GlTexture>> sizeKinds() {
    std::vector<std::unique_ptr<GlTexture>> out;
    std::array<unsigned char, 4 * 9> pixels;
    pixels.fill(128);
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    for (int w : {2, 3})
        for (int h : {2, 3}) out.push_back(GlTexture::fromPixels(pixels.data(), w, h));
    return out;
}

}  // namespace

void warmUpShaders(ScenePass& scene, UiBatch& ui, SpriteTextures& sprites, const GlTexture& disc) {
    // The formats of every render target (render_target.h): the compiled code depends on them.
    OffscreenTarget target(8, 8);
    target.bind();
    auto kinds = sizeKinds();
    std::vector<const GlTexture*> textures{&sprites.white(), &disc};
    for (auto& t : kinds) textures.push_back(t.get());

    CameraView camera;
    camera.pixelWidth = camera.pixelHeight = 8;
    camera.projection = glm::perspective(glm::radians(camera.fieldOfView), 1.0f, camera.nearPlane, camera.farPlane);
    glm::mat4 ahead = glm::translate(glm::mat4(1), {0, 0, -5});
    const GpuMesh& quad = scene.meshes().shared("quad");
    DrawList list;
    list.mesh(quad, ahead, {1, 1, 1, 1});
    list.mesh(quad, ahead, {1, 1, 1, 0.5f});
    for (const GlTexture* t : textures) list.sprites.push_back({t, ahead, {1, 1, 1, 1}});
    list.points.push_back({{0, 0, -5}, 1, {1, 1, 1, 1}});
    list.lines.push_back({{-1, 0, -5}, {1, 0, -5}, {1, 1, 1, 1}});
    list.glow.insert(list.glow.end(), {{{-1, 0, -5}, {1, 1, 1, 1}}, {{1, 0, -5}, {1, 1, 1, 1}}, {{0, 1, -5}, {1, 1, 1, 1}}});
    glDepthMask(GL_TRUE);
    scene.draw(std::move(list), camera);

    // Shapes of one texture share a draw: one frame at full alpha, one at half. Not over the
    // whole target, or the last would hide the others.
    for (float alpha : {1.0f, 0.5f}) {
        ui.begin(8, 8);
        for (const GlTexture* t : textures) ui.quad(*t, {1, 1, 4, 4}, {}, {1, 1, 1, alpha});
        ui.end();
    }
    // The drawing finishes before its target goes.
    glFinish();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace app
