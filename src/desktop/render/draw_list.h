#pragma once
// What the 3D view draws this frame, gathered by the scene modules from the components and
// then drawn in passes: solid meshes, see-through sprites, particles, lines.

#include <vector>

#include <glm/glm.hpp>

#include "desktop/render/gl_texture.h"
#include "desktop/render/gpu_mesh.h"

namespace app {

struct MeshDraw {
    const GpuMesh* mesh;
    glm::mat4 model;
    glm::vec4 color;
};

struct SpriteDraw {
    const GlTexture* texture;
    glm::mat4 model;  // places the unit quad (local xy, -0.5 to 0.5)
    glm::vec4 color;
};

struct PointDraw {
    glm::vec3 position;
    float size;  // world units across
    glm::vec4 color;
};

struct LineDraw {
    glm::vec3 from, to;
    glm::vec4 color;
};

// A corner of an unlit, see-through triangle (trails).
struct GlowVertex {
    glm::vec3 position;
    glm::vec4 color;
};

struct DrawList {
    std::vector<MeshDraw> meshes;
    std::vector<MeshDraw> clearMeshes;  // see-through: drawn after the solid ones
    std::vector<SpriteDraw> sprites;
    std::vector<PointDraw> points;
    std::vector<LineDraw> lines;
    std::vector<GlowVertex> glow;  // three corners a triangle
    // A solid or see-through mesh, by its colour's alpha.
    void mesh(const GpuMesh& m, const glm::mat4& model, glm::vec4 color) {
        if (color.a <= 0) return;
        (color.a < 1 ? clearMeshes : meshes).push_back({&m, model, color});
    }
    void clear() {
        meshes.clear();
        clearMeshes.clear();
        sprites.clear();
        points.clear();
        lines.clear();
        glow.clear();
    }
};

}  // namespace app
