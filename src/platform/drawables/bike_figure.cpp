/*
 * Measures a bike from its two wheel objects and derives the world box the figure covers. front
 * and rear find the wheels, layout turns them into axles and a radius in chassis space, and
 * worldBounds builds on layout. Nothing is cached, so every call follows the wheels' current
 * positions.
 */
#include "platform/drawables/bike_figure.h"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/physics/collision_shapes.h"
#include "platform/physics/motorbike_controller.h"

namespace sb {

SceneObject* BikeFigure::front() const {
    if (SceneObject* w = frontWheel.get()) return w;
    auto* c = findComponent<MotorbikeController>();
    return c ? c->frontWheel.get() : nullptr;
}

SceneObject* BikeFigure::rear() const {
    if (SceneObject* w = rearWheel.get()) return w;
    auto* c = findComponent<MotorbikeController>();
    return c ? c->rearWheel.get() : nullptr;
}

BikeFigure::Layout BikeFigure::layout() const {
    Layout l;
    SceneObject* f = front();
    SceneObject* r = rear();
    // With a wheel absent, valid stays false; check it before using the axles.
    if (!f || !r) return l;
    glm::mat4 toLocal = glm::inverse(transform().worldMatrix());
    auto local = [&](SceneObject* w) {
        Vec3 p = Vec3(toLocal * glm::vec4(w->transform().position(), 1));
        // Flattens both axles onto the chassis' middle plane, whatever the wheels' sideways
        // offset.
        p.x = 0;
        return p;
    };
    l.frontAxle = local(f);
    l.rearAxle = local(r);
    l.radius = wheelRadius;
    if (l.radius <= 0) {
        l.radius = 0.35f;
        if (auto* circle = f->findComponent<CircleShape>()) {
            // Only y and z scale the radius, as x runs along the axle: radius 0.5 at scale (4, 1,
            // 2) gives 1.
            Vec3 s = glm::abs(f->transform().worldScale());
            l.radius = circle->radius * std::max(s.y, s.z);
        }
    }
    l.valid = glm::distance(l.frontAxle, l.rearAxle) > 1e-3f;
    return l;
}

Bounds BikeFigure::worldBounds() const {
    Layout l = layout();
    if (!l.valid) return Bounds{transform().position(), Vec3(0)};
    // Wheels, and the rider up to about two wheel diameters above the axles.
    Bounds local = Bounds::fromMinMax(glm::min(l.rearAxle, l.frontAxle) - Vec3(wheelWidth, l.radius, l.radius),
                                      glm::max(l.rearAxle, l.frontAxle) + Vec3(wheelWidth, l.radius * (rider ? 5.5f : 2.5f), l.radius));
    // With a rider and radius 0.35, the local box rises 1.925 above the higher axle before the
    // chassis' placement is applied.
    return transformBounds(transform().worldMatrix(), local);
}

void BikeFigure::describe(Describe<BikeFigure>& d) {
    d.field("frontWheel", &BikeFigure::frontWheel)
        .field("rearWheel", &BikeFigure::rearWheel)
        .field("wheelRadius", &BikeFigure::wheelRadius)
        .field("wheelWidth", &BikeFigure::wheelWidth)
        .field("frameColor", &BikeFigure::frameColor)
        .field("tyreColor", &BikeFigure::tyreColor)
        .field("riderColor", &BikeFigure::riderColor)
        .field("helmetColor", &BikeFigure::helmetColor)
        .field("rider", &BikeFigure::rider);
}
}  // namespace sb
