/*
 * Adds debug lines to the frame's draw list. Every shape is broken down into single segments that
 * pass through LineDrawing::line, so the renderer needs just one kind of primitive for them. The
 * engine's own overlays come first, then the outlines of the enabled collision shapes on live
 * objects.
 */
#include "desktop/render/modules/debug_overlay.h"

#include <cmath>
#include <numbers>

#include "desktop/render/ui_frame.h"
#include "platform/debugdraw/debug_draw.h"
#include "platform/physics/collision_shapes.h"

namespace app {

namespace {

// Adapts the engine's drawing interface to the draw list. It holds only a reference, so the list
// must outlive it.
class LineDrawing : public sb::DebugDraw {
public:
    explicit LineDrawing(DrawList& list) : list_(list) {}
    void line(sb::Vec3 from, sb::Vec3 to, sb::Color color) override { list_.lines.push_back({from, to, rgba(color)}); }
    void sphere(sb::Vec3 c, float r, sb::Color color, bool) override {
        constexpr int n = 24;
        // Three circles, one across each axis, 72 lines in total. The coordinate along `axis`
        // stays 0 while the remainders pick the other two: axis 2 uses x and y.
        for (int axis = 0; axis < 3; ++axis)
            for (int i = 0; i < n; ++i) {
                auto at = [&](int k) {
                    float a = 2 * std::numbers::pi_v<float> * float(k) / n;
                    glm::vec3 p{0};
                    p[(axis + 1) % 3] = std::cos(a) * r;
                    p[(axis + 2) % 3] = std::sin(a) * r;
                    return c + p;
                };
                line(at(i), at(i + 1), color);
            }
    }
    void cube(sb::Vec3 c, sb::Vec3 size, sb::Color color, bool) override {
        glm::vec3 h = size * 0.5f;
        auto corner = [&](int i) { return c + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z); };
        for (int i = 0; i < 8; ++i)
            for (int bit : {1, 2, 4})
                if (!(i & bit)) line(corner(i), corner(i | bit), color);
    }

private:
    DrawList& list_;
};

void colliders(sb::World& world, LineDrawing& draw) {
    for (sb::SceneObject* o : world.allObjects()) {
        if (!o->liveInScene()) continue;
        for (auto* shape : o->findComponents<sb::CollisionShape>()) {
            if (!shape->enabled()) continue;
            // Triggers are yellow, other shapes cyan.
            sb::Color color = shape->isTrigger ? sb::Color{1, 0.85f, 0.1f, 1} : sb::Color{0.1f, 1, 0.9f, 1};
            auto outline = shape->outline();
            const sb::Transform& t = o->transform();
            if (outline.circle) {
                if (outline.points.empty()) continue;
                // For a circle the first outline point is the centre.
                glm::vec3 c = t.transformPoint(outline.points.front());
                // The larger of the y and z scales is used, so the outline stays round: radius 0.5
                // under scales 1 and 3 becomes 1.5. The absolute value keeps mirrored objects from
                // giving a negative size.
                float r = outline.radius * std::max(std::abs(t.worldScale().y), std::abs(t.worldScale().z));
                for (int i = 0; i < 24; ++i) {
                    auto at = [&](int k) {
                        float a = 2 * std::numbers::pi_v<float> * float(k) / 24;
                        return c + glm::vec3(0, std::sin(a) * r, std::cos(a) * r);
                    };
                    draw.line(at(i), at(i + 1), color);
                }
                continue;
            }
            auto& pts = outline.points;
            // Writing i + 1 on the left keeps an empty list from wrapping the unsigned size.
            for (std::size_t i = 0; i + 1 < pts.size(); ++i) draw.line(t.transformPoint(pts[i]), t.transformPoint(pts[i + 1]), color);
            // Chains follow their own flag; other outlines close once they have three points. The
            // size is tested again below so that a closed chain of two points does not get its
            // only line twice.
            bool closed = outline.chain ? outline.closed : pts.size() > 2;
            if (closed && pts.size() > 2) draw.line(t.transformPoint(pts.back()), t.transformPoint(pts.front()), color);
        }
    }
}

}  // namespace

void DebugOverlay::collect(sb::World& world, SceneFrame& frame) {
    LineDrawing draw(frame.list);
    sb::drawDebugOverlays(world, draw);
    colliders(world, draw);
}

}  // namespace app
