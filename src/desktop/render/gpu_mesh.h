#pragma once
// A mesh uploaded to the GPU for flat shading: every triangle gets its own three corners
// carrying the triangle's normal, so the light is worked out per corner and the software
// renderer's per-pixel work is a plain colour.

#include <epoxy/gl.h>

#include "desktop/render/geometry/mesh_data.h"

namespace app {

class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;

    void draw() const;
    glm::vec3 minCorner() const { return min_; }
    glm::vec3 maxCorner() const { return max_; }

private:
    GLuint vao_ = 0, vbo_ = 0;
    GLsizei count_ = 0;
    glm::vec3 min_, max_;
};

}  // namespace app
