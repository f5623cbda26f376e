#include <box2d/box2d.h>

#include <cmath>

#include "platform/physics/physics_simulation.h"
#include "platform/physics/plane.h"
#include "platform/physics/simulation/marked_list.h"

namespace sb {

using physics::shapeOf;

std::optional<RayHit> PhysicsSimulation::castRay(Vec3 from, Vec3 to, int layerMask) const {
    SB_EXPECT_MAIN_THREAD("PhysicsSimulation::castRay");
    SB_EXPECT(std::isfinite(from.y) && std::isfinite(from.z) && std::isfinite(to.y) && std::isfinite(to.z),
              "PhysicsSimulation::castRay needs finite end points: a NaN or infinite position reached the caller");
    // Box2D's own ray cast meets a ground line from either side; this one walks the broad
    // phase itself so it knows which piece of a line it met, and keeps to the ridden side.
    struct Nearest {
        const b2BroadPhase* broadPhase = nullptr;
        std::uint16_t mask = 0;
        b2Vec2 start{0, 0};
        std::optional<RayHit> hit;
        float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
            auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
            b2Fixture* f = proxy->fixture;
            if (f->IsSensor() || f->GetBody()->GetType() != b2_staticBody) return input.maxFraction;
            if ((f->GetFilterData().categoryBits & mask) == 0) return input.maxFraction;
            const b2Transform& xf = f->GetBody()->GetTransform();
            if (auto* chain = dynamic_cast<const b2ChainShape*>(f->GetShape())) {
                // Lines are solid on the right of their direction.
                b2EdgeShape edge;
                chain->GetChildEdge(&edge, proxy->childIndex);
                b2Vec2 v1 = b2Mul(xf, edge.m_vertex1), v2 = b2Mul(xf, edge.m_vertex2);
                b2Vec2 e = v2 - v1;
                if (b2Dot(b2Vec2(e.y, -e.x), start - v1) <= 0) return input.maxFraction;
            }
            b2RayCastOutput out;
            if (!f->RayCast(&out, input, proxy->childIndex)) return input.maxFraction;
            b2Vec2 point = (1 - out.fraction) * input.p1 + out.fraction * input.p2;
            hit = RayHit{plane::fromB2(point), plane::fromB2(out.normal), shapeOf(f)};
            return out.fraction;  // look on for anything nearer
        }
    } nearest;
    b2Vec2 a = plane::toB2(from), b = plane::toB2(to);
    if ((b - a).LengthSquared() < 1e-12f) return std::nullopt;
    nearest.broadPhase = &b2_->GetContactManager().m_broadPhase;
    nearest.mask = static_cast<std::uint16_t>(layerMask & 0xFFFF);
    nearest.start = a;
    b2RayCastInput input{a, b, 1.0f};
    nearest.broadPhase->RayCast(&nearest, input);
    if (nearest.hit) nearest.hit->point.x = from.x;
    return nearest.hit;
}

}  // namespace sb
