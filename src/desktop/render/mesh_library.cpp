/*
 * Hands out GPU meshes from two maps: fixed shapes built at construction, and meshes built on
 * demand for an owner. An owner's mesh lasts while it is asked for between one endFrame and the
 * next.
 */
#include "desktop/render/mesh_library.h"

#include <stdexcept>

#include "desktop/render/geometry/shapes.h"

namespace app {

MeshLibrary::MeshLibrary() {
    shared_["box"] = std::make_unique<GpuMesh>(shapes::box());
    shared_["cylinder"] = std::make_unique<GpuMesh>(shapes::cylinder(0.5f, 1, 24));
    shared_["sphere"] = std::make_unique<GpuMesh>(shapes::sphere(0.5f, 8, 12));
    shared_["tyre"] = std::make_unique<GpuMesh>(shapes::tube(0.5f, 0.36f, 1, 24));
    MeshData quad;
    // The arguments may be evaluated in any order, but each index still names its own corner. The
    // front faces +z.
    quad.quad(quad.add({-0.5f, -0.5f, 0}), quad.add({0.5f, -0.5f, 0}), quad.add({0.5f, 0.5f, 0}), quad.add({-0.5f, 0.5f, 0}));
    shared_["quad"] = std::make_unique<GpuMesh>(quad);
}

MeshLibrary::~MeshLibrary() = default;

const GpuMesh& MeshLibrary::shared(const std::string& name) {
    auto it = shared_.find(name);
    if (it == shared_.end()) throw std::logic_error("no shared mesh " + name);
    return *it->second;
}

const GpuMesh& MeshLibrary::owned(std::uint64_t owner, std::uint64_t version, const std::function<MeshData()>& build) {
    auto it = owned_.find(owner);
    if (it == owned_.end() || it->second.version != version) {
        auto mesh = std::make_unique<GpuMesh>(build());
        // Replacing the entry destroys the old mesh, so references handed out earlier for this
        // owner end here.
        it = owned_.insert_or_assign(owner, Owned{version, std::move(mesh), true}).first;
    }
    it->second.used = true;
    return *it->second.mesh;
}

void MeshLibrary::endFrame() {
    for (auto it = owned_.begin(); it != owned_.end();) {
        if (!it->second.used)
            it = owned_.erase(it);
        else
            (it++)->second.used = false;
    }
}

}  // namespace app
