/*
 * Expands an indexed mesh into separate triangle corners, uploads them once and draws them without
 * an index buffer. The vertex array remembers the buffer and its layout, so drawing only has to
 * bind it.
 */
#include "desktop/render/gpu_mesh.h"

#include <vector>

namespace app {

namespace {
struct Corner {
    glm::vec3 position;
    glm::vec3 normal;
};
}  // namespace

// Leftover indices that make no whole triangle are dropped: 7 count as 6. The loop stops by the
// same rule, so count_ matches the corners uploaded. A box's 8 positions become 36 corners.
GpuMesh::GpuMesh(const MeshData& data)
    : count_(static_cast<GLsizei>(data.indices.size() / 3 * 3)), min_(data.minCorner()), max_(data.maxCorner()) {
    std::vector<Corner> corners;
    corners.reserve(static_cast<std::size_t>(count_));
    for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        glm::vec3 a = data.positions[data.indices[i]], b = data.positions[data.indices[i + 1]], c = data.positions[data.indices[i + 2]];
        glm::vec3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        // A triangle without area has no direction; it gets an upward normal instead of a division
        // by zero.
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
        corners.insert(corners.end(), {{a, n}, {b, n}, {c, n}});
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(Corner)), corners.data(), GL_STATIC_DRAW);
    // Attributes 0 and 1 are position and normal, so the shaders have to use those locations.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Corner), reinterpret_cast<void*>(offsetof(Corner, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Corner), reinterpret_cast<void*>(offsetof(Corner, normal)));
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::draw() const {
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, count_);
}

}  // namespace app
