/*
 * Turns profile components into meshes and queues them for drawing with their object's world
 * matrix. Live objects are walked every time, but geometry is built inside callbacks that the mesh
 * library runs only when a key is new or its stamp has changed. The style picks the shape: ground
 * with an optional surface strip, a band, or a solid. Requesting a mesh also marks it as used, so
 * a profile that is no longer collected loses its meshes in the library's sweep.
 */
#include "desktop/render/modules/course_profiles.h"

#include <algorithm>

#include "desktop/render/geometry/shapes.h"
#include "desktop/render/ui_frame.h"
#include "platform/drawables/profile_drawable.h"

namespace app {

namespace {

// Puts z in the first component and y in the second, the order the shape functions expect.
std::vector<glm::vec2> outline(const sb::ProfileDrawable& p) {
    std::vector<glm::vec2> zy;
    zy.reserve(p.points.size());
    for (auto v : p.points) zy.emplace_back(v.z, v.y);
    return zy;
}

// Multiplying by 4 leaves room for parts 0 to 3 of one component, so its meshes do not replace
// each other. Index 5, generation 2, part 1 gives (5 * 2^32 + 2) * 4 + 1. The generation keeps a
// reused index from matching an older component's mesh.
std::uint64_t ownerKey(const sb::Component& c, std::uint64_t part) {
    return ((std::uint64_t(c.handle().index) << 32) | c.handle().generation) * 4 + part;
}

}  // namespace

void CourseProfiles::collect(sb::World& world, SceneFrame& frame) {
    for (sb::SceneObject* o : world.allObjects()) {
        if (!o->liveInScene()) continue;
        for (auto* p : o->findComponents<sb::ProfileDrawable>()) {
            // One point spans no length. The check also makes zy.front() valid in the ground
            // callback.
            if (!p->enabled() || p->points.size() < 2) continue;
            glm::mat4 model = o->transform().worldMatrix();
            std::uint64_t stamp = p->shapeStamp();
            switch (p->style) {
                case sb::ProfileStyle::Ground: {
                    bool strip = p->surfaceColor.a > 0 && p->surfaceDepth > 0;
                    const GpuMesh& body = frame.meshes.owned(ownerKey(*p, 0), stamp, [&] {
                        auto zy = outline(*p);
                        float lowest = zy.front().y;
                        // The floor is measured from the lowest point of the full line, before
                        // room is made for the strip, so the strip does not move it. Heights from
                        // 0 to 3 with depth 2 put it at -2.
                        for (auto v : zy) lowest = std::min(lowest, v.y);
                        if (!strip) return shapes::groundProfile(zy, lowest - p->depth, p->width);
                        // Lowers the body's top by the strip's depth; the strip's bottoms below
                        // use the same offset, so the two meet without overlapping.
                        for (auto& v : zy) v.y -= p->surfaceDepth;
                        return shapes::groundProfile(zy, lowest - p->depth, p->width);
                    });
                    frame.list.mesh(body, model, rgba(p->color));
                    if (strip) {
                        const GpuMesh& top = frame.meshes.owned(ownerKey(*p, 1), stamp, [&] {
                            auto zy = outline(*p);
                            std::vector<float> bottoms;
                            for (auto v : zy) bottoms.push_back(v.y - p->surfaceDepth);
                            // A hair wider than the body, so the grass hangs over its edge.
                            return shapes::groundBetween(zy, bottoms, p->width + 0.02f);
                        });
                        frame.list.mesh(top, model, rgba(p->surfaceColor));
                    }
                    break;
                }
                case sb::ProfileStyle::Band: {
                    const GpuMesh& m = frame.meshes.owned(ownerKey(*p, 0), stamp,
                                                          [&] { return shapes::band(outline(*p), p->depth, p->width, p->closed); });
                    frame.list.mesh(m, model, rgba(p->color));
                    break;
                }
                case sb::ProfileStyle::Solid: {
                    // Two points enclose no area. This break leaves the switch before a mesh is
                    // requested.
                    if (p->points.size() < 3) break;
                    const GpuMesh& m = frame.meshes.owned(ownerKey(*p, 0), stamp, [&] { return shapes::prism(outline(*p), p->width); });
                    frame.list.mesh(m, model, rgba(p->color));
                    break;
                }
            }
        }
    }
}

}  // namespace app
