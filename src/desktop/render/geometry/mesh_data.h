#pragma once
// Triangles on the CPU side: positions and indices. Faces are lit flat from their own plane
// in the shader, so no normals travel with the vertices. A triangle a b c faces the way its
// normal cross(b - a, c - a) points: its front. (The world is left-handed, so seen from the
// front the corners run clockwise on the screen.)

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace app {

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> indices;
    // The triangles bound a solid with every front facing out: each edge is run along as often
    // one way as the other (once each, or twice where two parts touch along it). From outside,
    // the faces turned away lie behind the solid's own front, so a renderer need not draw them.
    bool closed = false;

    std::uint32_t add(glm::vec3 p) {
        positions.push_back(p);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // a b c d in the order of a triangle's corners: the two triangles a b c and a c d.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    // Every triangle's front becomes its back.
    void turnFacesOver();
    // The smallest box around every position (zero box when empty).
    glm::vec3 minCorner() const;
    glm::vec3 maxCorner() const;
};

}  // namespace app
