/*
 * Turns indexed triangles into GPU buffers for flat shading and draws them. The triangles are
 * first spread into separate corners with their face normal, then equal corners are folded
 * together again through a hash map, and the result goes into a vertex and an index buffer tied
 * together by a vertex array. Creation, drawing and destruction all need the GL context current.
 */
#include "desktop/render/gpu_mesh.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace app {

namespace {
struct Corner {
    glm::vec3 position;
    glm::vec3 normal;
};
// Padding bytes would have no set value and could make equal corners look different.
static_assert(sizeof(Corner) == 6 * sizeof(float), "corners are compared by their bytes");

// Triangles' corners, each carrying its triangle's normal, three a triangle.
std::vector<Corner> flatCorners(const MeshData& data) {
    std::vector<Corner> corners;
    corners.reserve(data.indices.size() / 3 * 3);
    for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        glm::vec3 a = data.positions[data.indices[i]], b = data.positions[data.indices[i + 1]], c = data.positions[data.indices[i + 2]];
        glm::vec3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        // A triangle without area has no direction; a fixed normal avoids dividing by zero and
        // sending NaNs to the shader.
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
        corners.insert(corners.end(), {{a, n}, {b, n}, {c, n}});
    }
    return corners;
}

template <typename Index>
void upload(GLenum target, const std::vector<Index>& v) {
    glBufferData(target, static_cast<GLsizeiptr>(v.size() * sizeof(Index)), v.data(), GL_STATIC_DRAW);
}
}  // namespace

GpuMesh::GpuMesh(const MeshData& data, Corners sharing) : min_(data.minCorner()), max_(data.maxCorner()), closed_(data.closed) {
    std::vector<Corner> corners = flatCorners(data);
    count_ = static_cast<GLsizei>(corners.size());
    // Bytes, not float equality: 0 and -0 (or two NaNs) are different inputs to the shader.
    std::unordered_map<std::string_view, std::uint32_t> seen;
    seen.reserve(corners.size());
    std::vector<Corner> stored;
    stored.reserve(corners.size());
    std::vector<std::uint32_t> indices;
    indices.reserve(corners.size());
    // The map's keys are views into corners, so c must stay a reference and corners must not
    // change while seen is in use.
    for (const Corner& c : corners) {
        auto next = static_cast<std::uint32_t>(stored.size());
        std::uint32_t index = next;
        // try_emplace returns the earlier index for a known corner and next for a new one, so
        // index == next means it must be stored. A quad whose two triangles get identical normals
        // draws 6 corners and stores 4.
        if (sharing == Corners::Shared)
            index = seen.try_emplace(std::string_view(reinterpret_cast<const char*>(&c), sizeof(Corner)), next).first->second;
        if (index == next) stored.push_back(c);
        indices.push_back(index);
    }
    stored_ = static_cast<GLsizei>(stored.size());
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    upload(GL_ARRAY_BUFFER, stored);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Corner), reinterpret_cast<void*>(offsetof(Corner, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Corner), reinterpret_cast<void*>(offsetof(Corner, normal)));
    // The element buffer belongs to the vertex array, bound while it is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    // 0x10000 corners still fit, since the highest index is then 65535.
    if (stored.size() <= 0x10000) {
        indexType_ = GL_UNSIGNED_SHORT;
        upload(GL_ELEMENT_ARRAY_BUFFER, std::vector<std::uint16_t>(indices.begin(), indices.end()));
    } else {
        upload(GL_ELEMENT_ARRAY_BUFFER, indices);
    }
    // Unbinding keeps a later element buffer binding from replacing the one recorded in this
    // vertex array.
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::draw() const {
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, count_, indexType_, nullptr);
}

}  // namespace app
