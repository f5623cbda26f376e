/*
 * Joins indexed meshes and finds the corners of their bounding box.
 */
#include "desktop/render/geometry/mesh_data.h"

#include <algorithm>

namespace app {

void MeshData::append(const MeshData& other) {
    // Taken before the positions grow: appended to a mesh of 4 positions, index 0 becomes 4.
    auto base = static_cast<std::uint32_t>(positions.size());
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    for (auto i : other.indices) indices.push_back(base + i);
}

glm::vec3 MeshData::minCorner() const {
    // An empty mesh gives the origin for both corners, a box without size.
    if (positions.empty()) return glm::vec3(0);
    glm::vec3 m = positions.front();
    for (auto& p : positions) m = glm::min(m, p);
    return m;
}

glm::vec3 MeshData::maxCorner() const {
    if (positions.empty()) return glm::vec3(0);
    glm::vec3 m = positions.front();
    for (auto& p : positions) m = glm::max(m, p);
    return m;
}

}  // namespace app
