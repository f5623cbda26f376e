#pragma once
// GPU meshes by name (unit primitives shared by every drawable) and by owner (meshes built
// from a component's own data, such as a course profile), rebuilt when the owner's data
// changes and dropped when nothing drew them in a frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "desktop/render/gpu_mesh.h"

namespace app {

class MeshLibrary {
public:
    MeshLibrary();
    ~MeshLibrary();

    // "box" (1 x 1 x 1), "cylinder" (radius 0.5, length 1 along x), "sphere" (radius 0.5),
    // "tyre" (a tube of radius 0.5 and 0.36 along x), "quad" (1 x 1 in the local xy plane).
    const GpuMesh& shared(const std::string& name);
    // A mesh of an owner's data; `version` changes whenever the data does.
    const GpuMesh& owned(std::uint64_t owner, std::uint64_t version, const std::function<MeshData()>& build);
    void endFrame();
    std::size_t ownedCount() const { return owned_.size(); }

private:
    struct Owned {
        std::uint64_t version;
        std::unique_ptr<GpuMesh> mesh;
        bool used;
    };
    std::unordered_map<std::string, std::unique_ptr<GpuMesh>> shared_;
    std::unordered_map<std::uint64_t, Owned> owned_;
};

}  // namespace app
