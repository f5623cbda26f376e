#pragma once
// The 3D view from a camera: sky, solid meshes lit flat by the sun, see-through sprites and
// meshes, trails, particles and lines.

#include <memory>
#include <vector>

#include "desktop/render/gl_program.h"
#include "desktop/render/scene_look.h"
#include "desktop/render/scene_module.h"
#include "desktop/render/screen_areas.h"

namespace app {

class ScenePass {
public:
    ScenePass();
    ~ScenePass();

    void addModule(std::unique_ptr<SceneModule> m) { modules_.push_back(std::move(m)); }
    // Gathers the draw list from the modules and draws it; the target is bound and cleared.
    // What lies wholly inside one of the hidden areas (under opaque panels) is left out, and
    // the sky and the drawings that cover much of the largest of them are drawn around it.
    void draw(sb::World& world, const CameraView& camera, SpriteTextures& sprites, const SceneLook& look = {},
              const std::vector<ScreenArea>& hidden = {});
    const DrawList& lastList() const { return list_; }
    // The pixels the last frame's big drawings went around (empty: none).
    const PixelBox& lastHole() const { return hole_; }
    // Off: the view is drawn through the hidden areas too (the picture, once they are painted
    // over, is the same).
    bool drawAroundHidden = true;
    // Off: solid meshes that bound a solid are drawn with the faces turned away from the camera
    // too (the picture is the same: from outside, those lie behind the solid's front).
    bool skipFacesTurnedAway = true;
    // While set, a frame draws one draw of each kind only (one per texture for sprites) and
    // clears nothing: the states a frame uses, without its work (Renderer::prepareNewScene).
    bool preparing = false;
    MeshLibrary& meshes() { return meshes_; }

private:
    void drawList(const CameraView& camera, const SceneLook& look);
    void drawSky(const CameraView& camera, const SceneLook& look);
    // Faces turned away from the camera are skipped only where they cannot show: on closed
    // meshes drawn solid (a see-through one shows its far side through its near one).
    enum class TurnedAway { Drawn, SkippedOnClosed };
    void drawMeshes(const std::vector<MeshDraw>& draws, const CameraView& camera, const SceneLook& look, TurnedAway turnedAway);
    void drawSprites(const CameraView& camera, const SceneLook& look);
    void drawGlow(const CameraView& camera);
    void drawPoints(const CameraView& camera);
    void drawLines(const CameraView& camera);
    void setLight(GlProgram& p, const CameraView& camera, const SceneLook& look);
    // Calls `draw` once for each band around the hole that the drawing (within the window
    // rectangle `boundsOf()` gives, if any) may reach, with the scissor set to it, or once for
    // the whole window where it covers little of the hole; without a hole, once as it is.
    template <typename Bounds, typename Draw>
    void aroundHole(Bounds boundsOf, Draw draw);

    MeshLibrary meshes_;
    DrawList list_;
    std::vector<std::unique_ptr<SceneModule>> modules_;
    std::unique_ptr<GlProgram> mesh_, sky_, points_, lines_, sprites_;
    GLuint emptyVao_ = 0, skyVbo_ = 0, streamVao_ = 0, streamVbo_ = 0;
    GLsizei skyCorners_ = 0;
    PixelBox hole_{0, 0, 0, 0};
    std::vector<PixelBox> bands_;
    int pixelWidth_ = 1, pixelHeight_ = 1;
};

}  // namespace app
