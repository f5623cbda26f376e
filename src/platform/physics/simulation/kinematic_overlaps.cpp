#include "platform/physics/simulation/kinematic_overlaps.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/simulation/marked_list.h"

namespace sb {

using physics::PairKey;
using physics::shapeOf;

void PhysicsSimulation::KinematicOverlaps::forget(b2Fixture* f) {
    ++fixedGeneration_;
    std::erase_if(nearby_, [f](const NearbyFixed& n) { return n.fixture == f; });
    for (auto it = manualTouching_.begin(); it != manualTouching_.end();) {
        if (it->first.first == f || it->first.second == f) {
            entries_.end(it->second);
            it = manualTouching_.erase(it);
        } else {
            ++it;
        }
    }
}

PhysicsSimulation::KinematicOverlaps::NearbyFixed& PhysicsSimulation::KinematicOverlaps::nearbyOf(b2Fixture* f, int child) {
    const b2AABB& box = f->GetAABB(child);
    NearbyFixed* n = nullptr;
    for (NearbyFixed& e : nearby_)
        if (e.fixture == f && e.child == child) {
            n = &e;  // each fixture's child has one entry
            break;
        }
    if (!n) {
        n = &nearby_.emplace_back();
        n->fixture = f;
        n->child = child;
    }
    if (n->generation == fixedGeneration_ && n->reach.Contains(box)) return *n;
    n->generation = fixedGeneration_;
    n->reach = reachOf(*f, child, box);
    n->candidates.clear();
    // Only those that may report with it: a change of either side's layers or sensing
    // (collisionFilterChanged, a rebuild) gathers again.
    struct Gather {
        const b2BroadPhase* broadPhase;
        b2Fixture* self;
        std::vector<NearbyFixed::Candidate>* out;
        bool QueryCallback(int32 proxyId) {
            auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
            b2Fixture* g = proxy->fixture;
            if (g->GetBody()->GetType() != b2_staticBody || !mayOverlap(self, g)) return true;
            CollisionShape* s = shapeOf(g);
            std::uint64_t index = static_cast<std::uint64_t>(std::find(s->fixtures_.begin(), s->fixtures_.end(), g) - s->fixtures_.begin());
            std::uint64_t order =
                (static_cast<std::uint64_t>(s->serial_) << 40) | (index << 24) | static_cast<std::uint64_t>(proxy->childIndex);
            out->push_back({g, proxy->childIndex, order});
            return true;
        }
    } gather{&b2_.GetContactManager().m_broadPhase, f, &n->candidates};
    gather.broadPhase->Query(&gather, n->reach);
    std::sort(n->candidates.begin(), n->candidates.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
    return *n;
}

// Where a kinematic collider's child may go before its nearby_ colliders are gathered
// again: its box and some reach, around every way it may turn about its body's origin (a
// turning obstacle never leaves it), and stretched ahead as far as it goes in a quarter
// second (a computer rider at full speed gathers again every third of a second or so).
b2AABB PhysicsSimulation::KinematicOverlaps::reachOf(b2Fixture& f, int child, const b2AABB& box) {
    const b2Body& body = *f.GetBody();
    b2Vec2 origin = body.GetPosition();
    float radius = turningRadius(*f.GetShape(), child);
    b2Vec2 around(radius, radius);
    b2AABB reach;
    reach.lowerBound = b2Min(box.lowerBound, origin - around) - b2Vec2(kNearbyReach, kNearbyReach);
    reach.upperBound = b2Max(box.upperBound, origin + around) + b2Vec2(kNearbyReach, kNearbyReach);
    b2Vec2 ahead = kReachAheadSeconds * body.GetLinearVelocity();
    reach.lowerBound += b2Min(ahead, b2Vec2_zero);
    reach.upperBound += b2Max(ahead, b2Vec2_zero);
    return reach;
}

// How far a child of a shape reaches from its body's origin, however the body turns.
float PhysicsSimulation::KinematicOverlaps::turningRadius(const b2Shape& shape, int child) {
    float far2 = 0;
    auto reach = [&far2](b2Vec2 p) { far2 = std::max(far2, p.LengthSquared()); };
    switch (shape.GetType()) {
        case b2Shape::e_circle: {
            const auto& c = static_cast<const b2CircleShape&>(shape);
            return c.m_p.Length() + c.m_radius;
        }
        case b2Shape::e_polygon: {
            const auto& poly = static_cast<const b2PolygonShape&>(shape);
            for (int i = 0; i < poly.m_count; ++i) reach(poly.m_vertices[i]);
            break;
        }
        case b2Shape::e_edge: {
            const auto& e = static_cast<const b2EdgeShape&>(shape);
            reach(e.m_vertex1);
            reach(e.m_vertex2);
            break;
        }
        case b2Shape::e_chain: {
            b2EdgeShape e;
            static_cast<const b2ChainShape&>(shape).GetChildEdge(&e, child);
            reach(e.m_vertex1);
            reach(e.m_vertex2);
            break;
        }
        default:
            break;
    }
    return std::sqrt(far2) + shape.m_radius;
}

bool PhysicsSimulation::KinematicOverlaps::mayOverlap(b2Fixture* f, b2Fixture* g) {
    if (!f->IsSensor() && !g->IsSensor()) return false;
    const b2Filter& fa = f->GetFilterData();
    const b2Filter& fb = g->GetFilterData();
    return (fa.maskBits & fb.categoryBits) != 0 && (fb.maskBits & fa.categoryBits) != 0;
}

void PhysicsSimulation::KinematicOverlaps::find(const std::vector<PhysicsBody*>& bodies) {
    std::vector<FixturePair>& now = overlapping_;
    now.clear();
    if (kinematicBodiesStale_) {
        kinematicBodiesStale_ = false;
        kinematicBodies_.clear();
        for (PhysicsBody* pb : bodies)
            if (pb && pb->body_ && pb->kind == BodyKind::Kinematic) kinematicBodies_.push_back(pb);
    }
    // Two kinematic colliders report only when one of them senses: bodies without a
    // sensing collider meet other such bodies in no pair.
    kinematicSenses_.resize(kinematicBodies_.size());
    bool anySenses = false;
    for (std::size_t i = 0; i < kinematicBodies_.size(); ++i) {
        kinematicSenses_[i] = false;
        for (b2Fixture* f = kinematicBodies_[i]->body_->GetFixtureList(); f; f = f->GetNext())
            if (f->IsSensor()) kinematicSenses_[i] = anySenses = true;
    }
    for (PhysicsBody* pb : kinematicBodies_) {
        b2Body* body = pb->body_;
        if (pb->kind != BodyKind::Kinematic || body->GetType() != b2_kinematicBody) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            // Pairs of f start here: a fixture met again through another child of either
            // shape is already in the list from this index on.
            const std::size_t firstOfF = now.size();
            auto add = [&](b2Fixture* g) {
                FixturePair pair{f, g};
                if (std::find(now.begin() + static_cast<std::ptrdiff_t>(firstOfF), now.end(), pair) == now.end()) now.push_back(pair);
            };
            for (int ci = 0; ci < f->GetShape()->GetChildCount(); ++ci) {
                const b2AABB& box = f->GetAABB(ci);
                for (const NearbyFixed::Candidate& c : nearbyOf(f, ci).candidates) {
                    b2Fixture* g = c.fixture;
                    if (!b2TestOverlap(box, g->GetAABB(c.child))) continue;
                    if (b2TestOverlap(f->GetShape(), ci, g->GetShape(), c.child, body->GetTransform(), g->GetBody()->GetTransform()))
                        add(g);
                }
                // Kinematic bodies after this one in the simulation's order (the earlier
                // ones' passes found their pairs with this one).
                if (!anySenses) continue;
                for (std::size_t oi = 0; oi < kinematicBodies_.size(); ++oi) {
                    PhysicsBody* ob = kinematicBodies_[oi];
                    b2Body* other = ob->body_;
                    if (!f->IsSensor() && !kinematicSenses_[oi]) continue;
                    if (ob->serial_ <= pb->serial_ || ob->kind != BodyKind::Kinematic || other->GetType() != b2_kinematicBody) continue;
                    for (b2Fixture* g = other->GetFixtureList(); g; g = g->GetNext()) {
                        if (!mayOverlap(f, g)) continue;
                        for (int cj = 0; cj < g->GetShape()->GetChildCount(); ++cj) {
                            if (!b2TestOverlap(box, g->GetAABB(cj))) continue;
                            if (b2TestOverlap(f->GetShape(), ci, g->GetShape(), cj, body->GetTransform(), other->GetTransform())) {
                                add(g);
                                break;
                            }
                        }
                    }
                }
            }
        }
    }
    if (!manualTouching_.empty()) {
        overlappingSorted_.assign(now.begin(), now.end());
        std::sort(overlappingSorted_.begin(), overlappingSorted_.end());
        for (auto it = manualTouching_.begin(); it != manualTouching_.end();) {
            if (!std::binary_search(overlappingSorted_.begin(), overlappingSorted_.end(), it->first)) {
                entries_.end(it->second);
                it = manualTouching_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const FixturePair& p : now) {
        if (manualTouching_.count(p)) continue;
        PairKey key = physics::makeKey(EntryLog::sideOf(p.first), EntryLog::sideOf(p.second));
        if (key.a == key.b) continue;
        manualTouching_[p] = key;
        entries_.begin(p.first, p.second, key, nullptr);
    }
}

}  // namespace sb
