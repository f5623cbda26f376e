#pragma once
// A mesh uploaded to the GPU for flat shading: every triangle's corners carry the triangle's
// normal, so the light is worked out per corner and the software renderer's per-pixel work is
// a plain colour. Corners equal to the bit in position and normal (the two triangles of a flat
// quad, a cap's centre and rim) are stored once and drawn by index: the software renderer
// shades a corner once for the triangles near each other that share it, and the pixels are
// those of every triangle with corners of its own.

#include <epoxy/gl.h>

#include "desktop/render/geometry/mesh_data.h"

namespace app {

class GpuMesh {
public:
    // OwnCorners: each triangle's three corners stored apart (the picture to compare with).
    enum class Corners { Shared, OwnCorners };
    explicit GpuMesh(const MeshData& data, Corners corners = Corners::Shared);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;

    void draw() const;
    glm::vec3 minCorner() const { return min_; }
    glm::vec3 maxCorner() const { return max_; }
    // The data's triangles bound a solid, fronts out (see MeshData::closed).
    bool closed() const { return closed_; }
    // Corners stored (shared ones once) and corners drawn (three a triangle).
    GLsizei storedCorners() const { return stored_; }
    GLsizei drawnCorners() const { return count_; }

private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLsizei count_ = 0, stored_ = 0;
    GLenum indexType_ = GL_UNSIGNED_INT;
    glm::vec3 min_, max_;
    bool closed_;
};

}  // namespace app
