/*
 * Projects a collider's outline onto the physics plane and attaches the matching Box2D fixtures to
 * a host body. buildFixtures fills one fixture definition from the collider, then takes one of
 * three branches: circle, chain or filled polygon. The last cleans the points, takes their hull
 * and cuts it into a fan. Points are stored relative to the host's transform at the time of the
 * call, so the host must already be in place, and later scale changes do not reach the fixtures.
 */
#include "platform/physics/shape_builder.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/collision_shapes.h"
#include "platform/physics/plane.h"

namespace sb {

namespace {

// Positive when b lies left of the line from o through a, zero when the three are in line.
float cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Counter-clockwise hull, no repeated or collinear points (monotone chain).
std::vector<b2Vec2> hull(std::vector<b2Vec2> pts) {
    std::sort(pts.begin(), pts.end(), [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (pts.size() < 3) return pts;
    std::vector<b2Vec2> h(2 * pts.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], pts[i]) <= 1e-9f) --k;
        h[k++] = pts[i];
    }
    // The way back builds the upper side; t keeps it from popping the finished lower side. It ends
    // on the starting point again, which the resize drops.
    for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], pts[i - 1]) <= 1e-9f) --k;
        h[k++] = pts[i - 1];
    }
    h.resize(k > 0 ? k - 1 : 0);
    return h;
}

// Distance is measured from the last point kept, not the last one read, so a run of tiny steps
// still leaves a point once it adds up to more than minGap.
std::vector<b2Vec2> withoutNearRepeats(const std::vector<b2Vec2>& pts, bool closed) {
    const float minGap = 2 * b2_linearSlop;
    std::vector<b2Vec2> out;
    for (b2Vec2 p : pts)
        if (out.empty() || b2Distance(out.back(), p) > minGap) out.push_back(p);
    if (closed) {
        while (out.size() > 1 && b2Distance(out.back(), out.front()) <= minGap) out.pop_back();
    }
    return out;
}

float area(const std::vector<b2Vec2>& poly) {
    float a = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        b2Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return 0.5f * std::abs(a);
}

}  // namespace

std::vector<b2Fixture*> buildFixtures(CollisionShape& s, b2Body& host) {
    auto fail = [&](const std::string& why) {
        Log::error(fmt::format("{} on \"{}\": {}; it collides with nothing", s.type().name, s.object().name(), why));
        return std::vector<b2Fixture*>{};
    };
    CollisionShape::Outline ol = s.outline();
    glm::mat4 m = s.transform().worldMatrix();
    b2Transform xf = host.GetTransform();
    auto local = [&](Vec3 p) { return b2MulT(xf, plane::toB2(Vec3(m * glm::vec4(p, 1)))); };

    b2FixtureDef fd;
    fd.friction = s.friction;
    fd.restitution = std::clamp(s.bounciness, 0.0f, 1.0f);
    fd.density = s.isTrigger ? 0 : std::max(s.density, 0.0f);
    fd.isSensor = s.isTrigger;
    // Layer 3 becomes bit 8; layers outside 0 to 15 count as the nearest end, since Box2D has
    // sixteen category bits.
    fd.filter.categoryBits = static_cast<std::uint16_t>(1u << std::clamp(s.layer, 0, 15));
    fd.filter.maskBits = static_cast<std::uint16_t>(s.mask & 0xFFFF);
    fd.userData.pointer = reinterpret_cast<std::uintptr_t>(&s);

    std::vector<b2Fixture*> out;
    if (ol.circle) {
        Vec3 sc = glm::abs(s.transform().worldScale());
        // x points out of the plane, so its scale has no effect: radius 0.5 at scale (5, 2, 3)
        // gives 1.5.
        float r = ol.radius * std::max(sc.y, sc.z);
        // The negated test also refuses a NaN radius.
        if (!(r > b2_linearSlop)) return fail(fmt::format("radius {} is too small", r));
        b2CircleShape c;
        c.m_p = local(ol.points.front());
        c.m_radius = r;
        fd.shape = &c;
        out.push_back(host.CreateFixture(&fd));
        return out;
    }

    std::vector<b2Vec2> pts;
    for (Vec3 p : ol.points) pts.push_back(local(p));

    if (ol.chain) {
        pts = withoutNearRepeats(pts, ol.closed);
        b2ChainShape chain;
        if (ol.closed) {
            if (pts.size() < 3) return fail("a closed polyline needs 3 distinct points");
            chain.CreateLoop(pts.data(), static_cast<int>(pts.size()));
        } else {
            if (pts.size() < 2) return fail("a polyline needs 2 distinct points");
            // Ghost vertices carry each end's direction on, so bodies slide off the ends smoothly.
            b2Vec2 prev = pts[0] + (pts[0] - pts[1]);
            b2Vec2 next = pts.back() + (pts.back() - pts[pts.size() - 2]);
            chain.CreateChain(pts.data(), static_cast<int>(pts.size()), prev, next);
        }
        fd.shape = &chain;
        out.push_back(host.CreateFixture(&fd));
        return out;
    }

    std::vector<b2Vec2> h = hull(withoutNearRepeats(pts, true));
    if (h.size() < 3 || area(h) < b2_linearSlop * b2_linearSlop)
        return fail(fmt::format("the outline of {} points has no area in the (z, y) plane", ol.points.size()));
    // A fan of pieces of at most Box2D's vertex count, all sharing the hull's first point.
    const std::size_t most = b2_maxPolygonVertices;
    // With Box2D's usual 8 vertices, a hull of 10 points gives pieces 0 to 7 and 0, 7, 8, 9.
    // Stepping by most - 2 repeats point 7, so neighbouring pieces share an edge and leave no gap.
    for (std::size_t start = 1; start + 1 < h.size(); start += most - 2) {
        std::vector<b2Vec2> piece{h[0]};
        for (std::size_t i = start; i < h.size() && piece.size() < most; ++i) piece.push_back(h[i]);
        b2PolygonShape poly;
        poly.Set(piece.data(), static_cast<int>(piece.size()));
        fd.shape = &poly;
        out.push_back(host.CreateFixture(&fd));
    }
    return out;
}

}  // namespace sb
