/*
 * Reworks a mesh's triangle list and measures its extent. Turning the faces swaps the last two
 * corners of each triangle, which negates its normal: 0 1 2 becomes 0 2 1.
 */
#include "desktop/render/geometry/mesh_data.h"

#include <algorithm>
#include <utility>

namespace app {

void MeshData::turnFacesOver() {
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
}

glm::vec3 MeshData::minCorner() const {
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
