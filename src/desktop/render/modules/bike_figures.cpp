/*
 * Draws each enabled bike figure as a set of scaled boxes, spheres, tubes and cylinders added to
 * the frame's list. The wheels are placed by their own objects, while the frame parts and the
 * rider are placed in the chassis's space from the two axle positions. Sizes follow the wheel
 * radius, the axle distance and the wheel width, so the figure keeps its build on bikes of other
 * sizes.
 */
#include "desktop/render/modules/bike_figures.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "desktop/render/ui_frame.h"
#include "platform/drawables/bike_figure.h"

namespace app {

namespace {

struct Parts {
    SceneFrame& frame;
    glm::mat4 chassis;  // the figure's object, without its scale
    const GpuMesh& box;
    const GpuMesh& sphere;

    // A box from a to b (chassis space) of the given thickness and width across the bike.
    void beam(glm::vec3 a, glm::vec3 b, float thickness, float width, glm::vec4 color) const {
        glm::vec3 d = b - a;
        float length = glm::length(d);
        if (length < 1e-5f) return;
        // The axes are at right angles and of unit length only for a beam with no x extent: z =
        // (0, 0, 1) gives y = (0, 1, 0). Beams must therefore run in the chassis's zy plane.
        glm::vec3 z = d / length, y{0, z.z, -z.y}, x{1, 0, 0};
        glm::mat4 basis(glm::vec4(x, 0), glm::vec4(y, 0), glm::vec4(z, 0), glm::vec4((a + b) * 0.5f, 1));
        frame.list.mesh(box, chassis * glm::scale(basis, {width, thickness, length}), color);
    }
    // Size is width across the bike, height, then length along forward, which must be a unit
    // vector. The box is centred on the point.
    void block(glm::vec3 at, glm::vec3 size, glm::vec3 forward, glm::vec4 color) const {
        beam(at - forward * size.z * 0.5f, at + forward * size.z * 0.5f, size.y, size.x, color);
    }
    void ball(glm::vec3 at, float radius, glm::vec4 color) const {
        // The shared sphere has radius 0.5, hence the doubling.
        frame.list.mesh(sphere, glm::scale(glm::translate(chassis, at), glm::vec3(radius * 2)), color);
    }
};

// Scale is left out because part sizes are already worked out in full; the object's scale would
// apply on top.
glm::mat4 withoutScale(const sb::Transform& t) { return glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation()); }

void wheel(SceneFrame& frame, const sb::SceneObject& w, float radius, float width, glm::vec4 tyre, glm::vec4 metal) {
    glm::mat4 at = withoutScale(w.transform());
    frame.list.mesh(frame.meshes.shared("tyre"), glm::scale(at, {width, radius * 2, radius * 2}), tyre);
    frame.list.mesh(frame.meshes.shared("cylinder"), glm::scale(at, {width * 1.15f, radius * 0.45f, radius * 0.45f}), metal);
    const GpuMesh& box = frame.meshes.shared("box");
    // Each box runs through the hub, so three make six arms 60 degrees apart. They reach 0.725 of
    // the radius, just into the tyre, whose inner edge is at 0.72.
    for (float angle : {0.0f, 60.0f, 120.0f}) {
        glm::mat4 spoke = glm::rotate(at, glm::radians(angle), glm::vec3(1, 0, 0));
        frame.list.mesh(box, glm::scale(spoke, {width * 0.35f, radius * 1.45f, radius * 0.09f}), metal);
    }
}

}  // namespace

void BikeFigures::collect(sb::World& world, SceneFrame& frame) {
    for (sb::SceneObject* o : world.allObjects()) {
        if (!o->liveInScene()) continue;
        for (auto* fig : o->findComponents<sb::BikeFigure>()) {
            if (!fig->enabled()) continue;
            sb::BikeFigure::Layout l = fig->layout();
            if (!l.valid) continue;
            // A see-through figure (a ghost) goes with the see-through meshes, after the solid ones.
            float opacity = std::clamp(fig->opacity, 0.0f, 1.0f);
            auto rgba = [opacity](sb::Color c) { return glm::vec4(c.r, c.g, c.b, c.a * opacity); };
            const glm::vec4 metal = rgba({0.7f, 0.72f, 0.75f, 1}), dark = rgba({0.12f, 0.12f, 0.13f, 1});
            float r = l.radius, w = fig->wheelWidth;
            if (auto* f = fig->front()) wheel(frame, *f, r, w, rgba(fig->tyreColor), metal);
            if (auto* b = fig->rear()) wheel(frame, *b, r, w, rgba(fig->tyreColor), metal);

            Parts p{frame, withoutScale(o->transform()), frame.meshes.shared("box"), frame.meshes.shared("sphere")};
            glm::vec3 R = l.rearAxle, F = l.frontAxle;
            float L = glm::distance(R, F);
            // The axles must lie apart for this division. up is fwd turned a quarter in the zy
            // plane, so it tilts with the line between the axles.
            glm::vec3 fwd = (F - R) / L, up{0, fwd.z, -fwd.y};
            // A point given as a share of the axle distance and a height in wheel radii: at(0.8,
            // 2.05) is 80% of the way to the front axle and 2.05 radii above that line.
            auto at = [&](float along, float high) { return R + fwd * (along * L) + up * (high * r); };
            glm::vec4 frameColor = rgba(fig->frameColor);

            // These joints are shared by several beams, so moving one keeps the parts attached to
            // each other.
            glm::vec3 pivot = at(0.42f, 0.55f), head = at(0.8f, 2.05f), bar = at(0.74f, 2.45f);
            p.beam(R, pivot, 0.2f * r, w * 0.9f, metal);  // swingarm
            p.beam(F, head, 0.16f * r, w * 0.8f, metal);  // fork
            p.beam(pivot, head, 0.42f * r, w * 0.9f, frameColor);
            p.block(at(0.47f, 0.85f), {w * 1.4f, 0.8f * r, 0.3f * L}, fwd, dark);         // engine
            p.block(at(0.6f, 1.8f), {w * 1.6f, 0.42f * r, 0.32f * L}, fwd, frameColor);   // tank
            p.block(at(0.3f, 1.7f), {w * 1.3f, 0.2f * r, 0.36f * L}, fwd, dark);          // seat
            p.block(at(0.14f, 1.35f), {w * 1.1f, 0.14f * r, 0.3f * L}, fwd, frameColor);  // tail
            p.beam(head, bar, 0.12f * r, w * 0.6f, metal);
            p.block(bar, {w * 3.2f, 0.1f * r, 0.1f * r}, fwd, dark);  // handlebar

            // Only rider parts may follow, as this skips to the next figure.
            if (!fig->rider) continue;
            glm::vec4 suit = rgba(fig->riderColor), helmet = rgba(fig->helmetColor);
            // The torso, thighs, shins and arms run between these joints; the arms end at bar, so
            // the hands meet the handlebar.
            glm::vec3 hip = at(0.33f, 2.0f), shoulder = at(0.56f, 3.55f), knee = at(0.6f, 2.3f), foot = at(0.47f, 1.0f);
            p.beam(hip, shoulder, 0.62f * r, w * 1.5f, suit);  // torso
            p.beam(hip, knee, 0.32f * r, w * 1.7f, suit);      // thighs
            p.beam(knee, foot, 0.26f * r, w * 1.7f, suit);     // shins
            p.beam(shoulder, bar, 0.2f * r, w * 2.6f, suit);   // arms
            // The helmet's centre is 0.62 radii above the shoulder and its own radius 0.52, which
            // leaves its underside about 0.1 above that joint.
            p.ball(shoulder + up * (0.62f * r) + fwd * (0.06f * L), 0.52f * r, helmet);
        }
    }
}

}  // namespace app
