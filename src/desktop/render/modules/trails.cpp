/*
 * Recorded points of each trail, closed with the object's present position, become a ribbon of
 * triangles in the frame's glow list. Each point is widened to both sides, across the trail and
 * the line of sight, so the ribbon has to be rebuilt for the camera of each frame.
 */
#include "desktop/render/modules/trails.h"

#include "desktop/render/ui_frame.h"
#include "platform/drawables/trail_drawable.h"

namespace app {

void Trails::collect(sb::World& world, SceneFrame& frame) {
    for (sb::SceneObject* o : world.allObjects()) {
        if (!o->liveInScene()) continue;
        for (auto* t : o->findComponents<sb::TrailDrawable>()) {
            if (!t->enabled()) continue;
            std::vector<glm::vec3> line;
            for (const auto& p : t->points()) line.push_back(p.position);
            glm::vec3 head = o->transform().position();
            // The head joins the ribbon to the object between recordings; a head that coincides
            // with the last point is left out, as it would add a segment without length.
            if (line.empty() || glm::distance(line.back(), head) > 1e-4f) line.push_back(head);
            // A single point has no direction, and the division by size - 1 below would be by
            // zero.
            if (line.size() < 2) continue;
            // From the tail (0) to the object (1).
            std::vector<glm::vec3> left, right;
            std::vector<glm::vec4> colors;
            for (std::size_t i = 0; i < line.size(); ++i) {
                float k = float(i) / float(line.size() - 1);
                // Direction comes from the neighbours on both sides, which smooths the bends; at
                // either end the point itself stands in for the missing neighbour.
                glm::vec3 along = line[std::min(i + 1, line.size() - 1)] - line[i > 0 ? i - 1 : 0];
                glm::vec3 toCamera = frame.camera.position - line[i];
                glm::vec3 side = glm::cross(along, toCamera);
                float len = glm::length(side);
                // A segment pointing straight at the camera, or repeated points, gives a cross
                // product near zero that can't be normalised, so a fixed side is used.
                side = len > 1e-6f ? side / len : glm::vec3(0, 1, 0);
                float width = t->endWidth + (t->startWidth - t->endWidth) * k;
                left.push_back(line[i] + side * (width * 0.5f));
                right.push_back(line[i] - side * (width * 0.5f));
                colors.push_back(glm::mix(rgba(t->endColor), rgba(t->color), k));
            }
            auto& g = frame.list.glow;
            // Two triangles per segment share the diagonal from left[i] to right[i + 1]; four
            // points give three segments and 18 vertices.
            for (std::size_t i = 0; i + 1 < line.size(); ++i) {
                g.insert(g.end(), {{left[i], colors[i]}, {right[i], colors[i]}, {right[i + 1], colors[i + 1]}});
                g.insert(g.end(), {{left[i], colors[i]}, {right[i + 1], colors[i + 1]}, {left[i + 1], colors[i + 1]}});
            }
        }
    }
}

}  // namespace app
