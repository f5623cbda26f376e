#pragma once
// Triangles on the CPU side: positions and indices. Faces are lit flat from their own plane
// in the shader, so no normals travel with the vertices.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace app {

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> indices;

    std::uint32_t add(glm::vec3 p) {
        positions.push_back(p);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // a b c d counter-clockwise seen from the front.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    void append(const MeshData& other);
    // The smallest box around every position (zero box when empty).
    glm::vec3 minCorner() const;
    glm::vec3 maxCorner() const;
};

}  // namespace app
