#include "platform/physics/physics_simulation.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "platform/physics/box2d_profile_clock.h"
#include "platform/physics/entries.h"
#include "platform/physics/plane.h"
#include "platform/physics/shape_builder.h"

namespace sb {

namespace {

CollisionShape* shapeOf(b2Fixture* f) { return reinterpret_cast<CollisionShape*>(f->GetUserData().pointer); }
PhysicsBody* bodyOf(b2Body* b) { return reinterpret_cast<PhysicsBody*>(b->GetUserData().pointer); }

// One side of an overlap: a trigger volume counts as itself, a solid collider as the
// assembly of the body it hangs on (so a bike's chassis and wheels make one entry), and a
// collider fixed to the world as itself.
struct PairKey {
    const void* a = nullptr;
    const void* b = nullptr;
    bool operator==(const PairKey&) const = default;
};
struct PairHash {
    std::size_t operator()(const PairKey& k) const {
        std::hash<const void*> h;
        return h(k.a) * 1000003u ^ h(k.b);
    }
};
PairKey makeKey(const void* x, const void* y) { return std::less<const void*>()(x, y) ? PairKey{x, y} : PairKey{y, x}; }

using FixturePair = std::pair<b2Fixture*, b2Fixture*>;
struct FixturePairHash {
    std::size_t operator()(const FixturePair& p) const {
        std::hash<const void*> h;
        return h(p.first) * 1000003u ^ h(p.second);
    }
};

// Links Box2D's quiet profile clock into every program with a simulation.
[[maybe_unused]] __attribute__((used)) const bool* const kQuietBox2dClock = &physics::box2dProfileClockLinked;

constexpr float kMaxSweepTurn = 1.2f;  // radians in one frame; more is a placement, not a motion

// Things listed at most once each, marked by a flag of their own so that adding one needs no
// search: colliders to look at again, bodies to prepare, parts waiting to be written.
template <class T, bool T::*Listed>
class MarkedList {
public:
    void add(T& t) {
        if (t.*Listed) return;
        t.*Listed = true;
        items_.push_back(&t);
    }
    void remove(T& t) {
        if (!(t.*Listed)) return;
        t.*Listed = false;
        std::erase(items_, &t);
    }
    bool empty() const { return items_.empty(); }
    // Hands the list over into `out` (its old contents dropped, its room kept for this list),
    // every one unmarked: what is added from now on makes a new list.
    void takeInto(std::vector<T*>& out) {
        out.clear();
        out.swap(items_);
        for (T* t : out) t->*Listed = false;
    }

private:
    std::vector<T*> items_;
};

}  // namespace

class PhysicsSimulation::Impl : public b2ContactListener {
public:
    Impl(PhysicsSimulation& s, b2World& w) : sim(s), b2(w) {}

    PhysicsSimulation& sim;
    b2World& b2;
    b2Body* ground = nullptr;  // carries every collider fixed to the world

    // Null slots are things that left while a pass was running; compacted before each step.
    std::vector<PhysicsBody*> bodies;
    std::vector<CollisionShape*> shapes;
    std::vector<StepParticipant*> participants;
    bool bodiesChanged = true;
    std::uint32_t nextSerial = 1;

    std::unordered_map<PairKey, int, PairHash> overlaps;          // touching fixture pairs per pair of sides
    std::unordered_map<const b2Contact*, PairKey> contactKeys;     // Box2D's touching contacts
    std::unordered_map<FixturePair, PairKey, FixturePairHash> manualTouching;  // kinematic against fixed

    struct Pending {
        Ref<CollisionShape> a, b;
        bool trigger = false;
        Vec3 point{0}, normal{0, 1, 0}, relVelA{0};
    };
    std::vector<Pending> pending;

    std::uint64_t frame = ~std::uint64_t(0);
    int stepInFrame = 0;

    // --- entries

    const void* sideOf(b2Fixture* f) const {
        CollisionShape* s = shapeOf(f);
        if (f->IsSensor()) return s;
        if (PhysicsBody* b = s->body_) return &b->assemblyRoot();
        return s;
    }

    void begin(b2Fixture* fa, b2Fixture* fb, PairKey key, b2Contact* contact) {
        if (overlaps[key]++ != 0) return;
        Pending p;
        p.a = shapeOf(fa);
        p.b = shapeOf(fb);
        p.trigger = fa->IsSensor() || fb->IsSensor();
        if (contact && !p.trigger) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            int n = contact->GetManifold()->pointCount;
            b2Vec2 pt(0, 0);
            for (int i = 0; i < n; ++i) pt += wm.points[i];
            if (n > 0) pt *= 1.0f / static_cast<float>(n);
            float x = 0;
            if (PhysicsBody* pb = bodyOf(fa->GetBody())) x = pb->keptX_;
            p.point = plane::fromB2(pt, x);
            p.normal = plane::fromB2(wm.normal);
            p.relVelA = plane::fromB2(fa->GetBody()->GetLinearVelocityFromWorldPoint(pt) -
                                      fb->GetBody()->GetLinearVelocityFromWorldPoint(pt));
        }
        pending.push_back(std::move(p));
    }

    void end(PairKey key) {
        auto it = overlaps.find(key);
        if (it == overlaps.end()) return;
        if (--it->second <= 0) overlaps.erase(it);
    }

    void BeginContact(b2Contact* c) override {
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        PairKey key = makeKey(sideOf(fa), sideOf(fb));
        if (key.a == key.b) return;  // two parts of one assembly
        contactKeys[c] = key;
        begin(fa, fb, key, c);
    }

    void EndContact(b2Contact* c) override {
        auto it = contactKeys.find(c);
        if (it == contactKeys.end()) return;
        PairKey key = it->second;
        contactKeys.erase(it);
        end(key);
    }

    void forgetFixture(b2Fixture* f) {
        ++fixedGeneration;
        std::erase_if(nearby, [f](const NearbyFixed& n) { return n.fixture == f; });
        for (auto it = manualTouching.begin(); it != manualTouching.end();) {
            if (it->first.first == f || it->first.second == f) {
                end(it->second);
                it = manualTouching.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Box2D never lets two non-dynamic bodies touch; a kinematic rider passing a fixed
    // trigger volume (or a kinematic volume sweeping over a fixed collider) must still
    // report, so those overlaps are found here after each step. The lists are kept from step
    // to step so that a step allocates nothing once they have grown.
    //
    // The fixed colliders near each child of a kinematic collider are gathered from Box2D's
    // broad phase with some reach to spare and kept until the child leaves that reach or a
    // fixed collider comes, goes, moves or changes layers (fixedGeneration); each step then
    // tests only those.
    // They are kept in the order the colliders entered the simulation, so entries that begin
    // in the same step are handed out in an order of the scene's own, not of Box2D's tree.
    static constexpr float kNearbyReach = 1.5f;  // metres
    struct NearbyFixed {
        b2Fixture* fixture = nullptr;
        int child = 0;
        b2AABB reach{{0, 0}, {0, 0}};     // where the child may go before gathering again
        std::uint64_t generation = 0;
        struct Candidate {
            b2Fixture* fixture;
            int child;
            std::uint64_t order;          // collider serial, fixture of the collider, child
        };
        std::vector<Candidate> candidates;
    };
    std::vector<NearbyFixed> nearby;
    std::uint64_t fixedGeneration = 1;

    NearbyFixed& nearbyOf(b2Fixture* f, int child) {
        const b2AABB& box = f->GetAABB(child);
        NearbyFixed* n = nullptr;
        for (NearbyFixed& e : nearby)
            if (e.fixture == f && e.child == child) {
                n = &e;  // each fixture's child has one entry
                break;
            }
        if (!n) {
            n = &nearby.emplace_back();
            n->fixture = f;
            n->child = child;
        }
        if (n->generation == fixedGeneration && n->reach.Contains(box)) return *n;
        n->generation = fixedGeneration;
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
                std::uint64_t order = (static_cast<std::uint64_t>(s->serial_) << 40) | (index << 24) | static_cast<std::uint64_t>(proxy->childIndex);
                out->push_back({g, proxy->childIndex, order});
                return true;
            }
        } gather{&b2.GetContactManager().m_broadPhase, f, &n->candidates};
        gather.broadPhase->Query(&gather, n->reach);
        std::sort(n->candidates.begin(), n->candidates.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
        return *n;
    }

    // Where a kinematic collider's child may go before its nearby colliders are gathered
    // again: its box and some reach, around every way it may turn about its body's origin (a
    // turning obstacle never leaves it), and stretched ahead as far as it goes in a quarter
    // second (a computer rider at full speed gathers again every third of a second or so).
    static b2AABB reachOf(b2Fixture& f, int child, const b2AABB& box) {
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
    static constexpr float kReachAheadSeconds = 0.25f;

    // How far a child of a shape reaches from its body's origin, however the body turns.
    static float turningRadius(const b2Shape& shape, int child) {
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

    static bool mayOverlap(b2Fixture* f, b2Fixture* g) {
        if (!f->IsSensor() && !g->IsSensor()) return false;
        const b2Filter& fa = f->GetFilterData();
        const b2Filter& fb = g->GetFilterData();
        return (fa.maskBits & fb.categoryBits) != 0 && (fb.maskBits & fa.categoryBits) != 0;
    }

    std::vector<FixturePair> overlapping;        // this step's pairs, in the order found
    std::vector<FixturePair> overlappingSorted;  // the same, for looking up
    std::vector<PhysicsBody*> kinematicBodies;   // in the order of bodies
    bool kinematicBodiesStale = true;            // a body came, went, was made or changed kind
    std::vector<bool> kinematicSenses;           // this step's: the body has a sensing collider

    void kinematicOverlaps() {
        std::vector<FixturePair>& now = overlapping;
        now.clear();
        if (kinematicBodiesStale) {
            kinematicBodiesStale = false;
            kinematicBodies.clear();
            for (PhysicsBody* pb : bodies)
                if (pb && pb->body_ && pb->kind == BodyKind::Kinematic) kinematicBodies.push_back(pb);
        }
        // Two kinematic colliders report only when one of them senses: bodies without a
        // sensing collider meet other such bodies in no pair.
        kinematicSenses.resize(kinematicBodies.size());
        bool anySenses = false;
        for (std::size_t i = 0; i < kinematicBodies.size(); ++i) {
            kinematicSenses[i] = false;
            for (b2Fixture* f = kinematicBodies[i]->body_->GetFixtureList(); f; f = f->GetNext())
                if (f->IsSensor()) kinematicSenses[i] = anySenses = true;
        }
        for (PhysicsBody* pb : kinematicBodies) {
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
                    for (std::size_t oi = 0; oi < kinematicBodies.size(); ++oi) {
                        PhysicsBody* ob = kinematicBodies[oi];
                        b2Body* other = ob->body_;
                        if (!f->IsSensor() && !kinematicSenses[oi]) continue;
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
        if (!manualTouching.empty()) {
            overlappingSorted.assign(now.begin(), now.end());
            std::sort(overlappingSorted.begin(), overlappingSorted.end());
            for (auto it = manualTouching.begin(); it != manualTouching.end();) {
                if (!std::binary_search(overlappingSorted.begin(), overlappingSorted.end(), it->first)) {
                    end(it->second);
                    it = manualTouching.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (const FixturePair& p : now) {
            if (manualTouching.count(p)) continue;
            PairKey key = makeKey(sideOf(p.first), sideOf(p.second));
            if (key.a == key.b) continue;
            manualTouching[p] = key;
            begin(p.first, p.second, key, nullptr);
        }
    }

    std::vector<Pending> spareEntries;  // empty, kept for its room

    void dispatch() {
        if (!pending.empty()) settleParts();  // the handlers may read any transform
        while (!pending.empty()) {
            // Entries that begin while these are handed out wait for the next round.
            std::vector<Pending> list = std::move(spareEntries);
            list.swap(pending);
            for (Pending& e : list) {
                CollisionShape* a = e.a.get();
                CollisionShape* b = e.b.get();
                // A collider that left in an earlier entry of this step (deactivated, destroyed)
                // hears of nothing more.
                if (!a || !b || !a->isInSimulation() || !b->isInSimulation()) continue;
                if (e.trigger) {
                    if (a->isTrigger) physics::sendTriggerEntry(b, a);
                    else physics::sendTriggerEntry(a, b);
                } else {
                    physics::sendContactEntry(a, b, e.point, e.normal, e.relVelA);
                }
            }
            list.clear();
            spareEntries = std::move(list);
        }
    }

    // --- bodies

    void createBody(PhysicsBody& pb) {
        Transform& t = pb.transform();
        Vec3 p = t.position();
        Quat q = t.rotation();
        b2BodyDef d;
        d.type = pb.kind == BodyKind::Dynamic ? b2_dynamicBody : pb.kind == BodyKind::Kinematic ? b2_kinematicBody : b2_staticBody;
        d.position = plane::toB2(p);
        d.angle = plane::angleOf(q);
        if (pb.kind != BodyKind::Static) {
            d.linearVelocity.Set(pb.vz_, pb.vy_);
            d.angularVelocity = pb.w_;
        }
        d.linearDamping = pb.linearDamping;
        d.angularDamping = pb.angularDamping;
        d.gravityScale = pb.gravityScale;
        d.fixedRotation = pb.lockRotation;
        d.bullet = pb.continuousCollision;
        d.allowSleep = pb.canSleep;
        d.userData.pointer = reinterpret_cast<std::uintptr_t>(&pb);
        pb.body_ = b2.CreateBody(&d);
        holdsHistory = true;
        kinematicBodiesStale = true;
        ++pb.incarnation_;
        pb.keptX_ = p.x;
        pb.baseRotation_ = q;
        pb.baseAngle_ = d.angle;
        pb.lastZ_ = d.position.x;
        pb.lastY_ = d.position.y;
        pb.lastAngle_ = d.angle;
        pb.moved_ = false;
        pb.drivenSteps_ = 0;
        pb.massDirty_ = true;
        pb.constraintDirty_ = true;
        attend(pb);
        pb.depth_ = 0;
        for (SceneObject* o = pb.object().parent(); o; o = o->parent()) ++pb.depth_;
    }

    void destroyBody(PhysicsBody& pb) {
        if (!pb.body_) return;
        b2Vec2 v = pb.body_->GetLinearVelocity();
        pb.vz_ = v.x;
        pb.vy_ = v.y;
        pb.w_ = pb.body_->GetAngularVelocity();
        for (b2Fixture* f = pb.body_->GetFixtureList(); f; f = f->GetNext()) forgetFixture(f);
        for (CollisionShape* s : shapes) {
            if (s && s->body_ == &pb && !s->fixtures_.empty()) {
                s->fixtures_.clear();  // go with the body
                s->dirty_ = true;
                queue(*s);
            }
        }
        pb.constraintJoint_ = nullptr;  // Box2D destroys the body's joints with it
        b2.DestroyBody(pb.body_);
        pb.body_ = nullptr;
        kinematicBodiesStale = true;
    }

    void applyMass(PhysicsBody& pb) {
        pb.massDirty_ = false;
        b2Body* b = pb.body_;
        if (!b || b->GetType() != b2_dynamicBody) return;
        b->ResetMassData();
        b2MassData md;
        b->GetMassData(&md);
        if (md.mass > 0) {
            float k = pb.mass / md.mass;
            md.mass = pb.mass;
            md.I *= k;
        } else {  // only trigger volumes, or none: a point mass with a little inertia
            md.mass = pb.mass;
            md.center.SetZero();
            md.I = pb.mass * 0.1f;
        }
        // Box2D keeps the inertia about the body's origin.
        if (pb.inertia > 0) md.I = pb.inertia + md.mass * b2Dot(md.center, md.center);
        b->SetMassData(&md);
    }

    void ensureConstraint(PhysicsBody& pb) {
        pb.constraintDirty_ = false;
        if (pb.constraintJoint_) {
            b2.DestroyJoint(pb.constraintJoint_);
            pb.constraintJoint_ = nullptr;
        }
        b2Body* b = pb.body_;
        if (!b || pb.kind != BodyKind::Dynamic || (!pb.lockPositionZ && !pb.lockPositionY)) return;
        if (pb.lockPositionZ && pb.lockPositionY) {
            b2RevoluteJointDef d;
            d.Initialize(ground, b, b->GetPosition());
            d.collideConnected = true;  // the ground carries the course
            pb.constraintJoint_ = b2.CreateJoint(&d);
        } else {
            // Free along one axis only: a slider that leaves the turn alone.
            b2WheelJointDef d;
            d.Initialize(ground, b, b->GetPosition(), pb.lockPositionZ ? b2Vec2(0, 1) : b2Vec2(1, 0));
            d.collideConnected = true;
            pb.constraintJoint_ = b2.CreateJoint(&d);
        }
    }

    void refresh(PhysicsBody& pb) {
        b2Body* b = pb.body_;
        if (!b) return;
        kinematicBodiesStale = true;
        b2BodyType t = pb.kind == BodyKind::Dynamic ? b2_dynamicBody : pb.kind == BodyKind::Kinematic ? b2_kinematicBody : b2_staticBody;
        if (b->GetType() != t) {
            b->SetType(t);
            ++fixedGeneration;
            if (t != b2_dynamicBody) {
                b->SetLinearVelocity(b2Vec2(0, 0));
                b->SetAngularVelocity(0);
            }
            pb.drivenSteps_ = 0;
        }
        b->SetFixedRotation(pb.lockRotation);
        b->SetLinearDamping(pb.linearDamping);
        b->SetAngularDamping(pb.angularDamping);
        b->SetGravityScale(pb.gravityScale);
        b->SetBullet(pb.continuousCollision);
        b->SetSleepingAllowed(pb.canSleep);
        applyMass(pb);
        ensureConstraint(pb);
        if (t != b2_staticBody) b->SetAwake(true);
    }

    // Game code moved the transform since physics last placed or wrote it.
    void followPlacement(PhysicsBody& pb, int stepsLeft, float dt) {
        if (!pb.moved_) return;
        pb.moved_ = false;
        Transform& t = pb.transform();
        b2Body* b = pb.body_;
        SceneObject* parent = t.parent();
        Vec3 p = parent ? t.position(parentSpaceOf(pb, *parent).world()) : t.position();
        Quat q = t.rotation();
        b2Vec2 target = plane::toB2(p);
        float angle = plane::angleOf(q);
        if (pb.kind == BodyKind::Kinematic) {
            b2Vec2 d = target - b->GetPosition();
            float turn = plane::wrapAngle(angle - b->GetAngle());
            if (d.Length() <= sim.sweepLimit && std::abs(turn) <= kMaxSweepTurn) {
                // Sweep there over the steps left in this frame, pushing what is in the way.
                float span = static_cast<float>(stepsLeft) * dt;
                b->SetLinearVelocity((1.0f / span) * d);
                b->SetAngularVelocity(turn / span);
                b->SetAwake(true);
                pb.drivenSteps_ = stepsLeft;
                pb.keptX_ = p.x;
                pb.baseRotation_ = q;
                pb.baseAngle_ = b->GetAngle() + turn;
                return;
            }
        }
        b->SetTransform(target, angle);
        ++fixedGeneration;
        if (pb.kind != BodyKind::Static) b->SetAwake(true);
        pb.keptX_ = p.x;
        pb.baseRotation_ = q;
        pb.baseAngle_ = angle;
        pb.lastZ_ = target.x;
        pb.lastY_ = target.y;
        pb.lastAngle_ = angle;
        if (pb.drivenSteps_ > 0) {
            pb.drivenSteps_ = 0;
            b->SetLinearVelocity(b2Vec2(0, 0));
            b->SetAngularVelocity(0);
        }
        if (pb.constraintJoint_) pb.constraintDirty_ = true;  // the anchor moves with it
    }

    void applyPending(PhysicsBody& pb) {
        PhysicsBody::Pending& p = pb.pending_;
        if (!p.any) return;
        if (b2Body* b = pb.body_; b && b->GetType() == b2_dynamicBody) {
            b->SetLinearVelocity(b->GetLinearVelocity() + b2Vec2(p.deltaV[0], p.deltaV[1]));
            if (!pb.lockRotation) b->SetAngularVelocity(b->GetAngularVelocity() + p.deltaW);
            b2Vec2 f(p.force[0] + p.accel[0] * b->GetMass(), p.force[1] + p.accel[1] * b->GetMass());
            if (f.x != 0 || f.y != 0) b->ApplyForceToCenter(f, true);
            if (p.torque != 0 && !pb.lockRotation) b->ApplyTorque(p.torque, true);
            b->SetAwake(true);
        }
        p = {};
    }

    // --- colliders

    // Colliders to look at again before the next step, each once: moved against their body
    // (or the world), outline changed, new, or left without fixtures by their body. The
    // others are as they were: Box2D's own writes move a collider and its body alike.
    MarkedList<CollisionShape, &CollisionShape::queued_> toSync;
    std::vector<CollisionShape*> syncing;
    bool writingBack = false;
    // From the end of preparation to the end of write-back a body's moves are the physics'
    // own (or made between, where they were always taken as its own): not teleports.
    bool bodyMovesAbsorbed = false;

    void queue(CollisionShape& s) {
        // A collider on its body's own object moves with it, always: only a new outline counts.
        if (writingBack || (s.onHostsObject_ && !s.dirty_)) return;
        toSync.add(s);
    }

    void unqueue(CollisionShape& s) { toSync.remove(s); }

    void destroyFixtures(CollisionShape& s) {
        if (s.fixtures_.empty()) return;
        for (b2Fixture* f : s.fixtures_) {
            forgetFixture(f);
            f->GetBody()->DestroyFixture(f);
        }
        s.fixtures_.clear();
        if (s.body_) {
            s.body_->massDirty_ = true;
            attend(*s.body_);
        }
    }

    void syncShape(CollisionShape& s, bool ownersMayHaveChanged) {
        PhysicsBody* owner = s.body_;
        if (s.dirty_ || ownersMayHaveChanged) owner = s.attachedBody();
        std::uint32_t incarnation = owner ? owner->incarnation_ : 0;
        bool ownerIn = !owner || (owner->sim_ == &sim && owner->body_);
        // How far the collider moved against its host: a collider on its body's own object
        // never does (the two counts are one), so only the others walk their parents.
        std::uint64_t changes = 0;
        if (!owner || &owner->object() != &s.object()) {
            changes = s.transform().changeCount();
            if (owner) changes -= owner->transform().changeCount();
        }
        // Losing fixtures always comes with one of these (a body made anew, dirty), so an
        // outline that failed to build is tried again only once something changed.
        if (!s.dirty_ && owner == s.body_ && incarnation == s.bodyIncarnation_ && changes == s.seenChanges_) return;
        destroyFixtures(s);
        s.body_ = owner;
        s.bodyIncarnation_ = incarnation;
        s.seenChanges_ = changes;
        s.onHostsObject_ = owner && &owner->object() == &s.object();
        s.dirty_ = false;
        if (!ownerIn) return;
        b2Body* host = owner ? owner->body_ : ground;
        s.fixtures_ = buildFixtures(s, *host);
        holdsHistory = holdsHistory || !s.fixtures_.empty();
        ++fixedGeneration;
        if (owner) {
            owner->massDirty_ = true;
            attend(*owner);
        }
    }

    // --- the step

    bool holes = false;  // a null slot is waiting in one of the lists

    // Box2D keeps the history of what was in it even once all of it has left: the broad
    // phase's proxy ids (they decide which fixture of a new contact comes first, and so how its
    // manifold is computed) and the order of its lists. So once everything has left (a scene
    // gave way), the next things to come in (the next scene's) meet a new Box2D world, as they
    // would in a new game: a ride simulates the same whatever was ridden before it.
    bool holdsHistory = false;  // a body or fixture was made in this Box2D world

    void startAfresh() {
        b2Vec2 gravity = b2.GetGravity();
        b2.SetContactListener(nullptr);
        // The same type in the same place: every reference to the old world names the new one.
        std::destroy_at(&b2);
        std::construct_at(&b2, gravity);
        b2.SetContactListener(this);
        b2BodyDef gd;
        ground = b2.CreateBody(&gd);
        holdsHistory = false;
    }

    void compact() {
        if (!holes) return;
        holes = false;
        std::erase(bodies, nullptr);
        std::erase(shapes, nullptr);
        std::erase(participants, nullptr);
    }

    void prepare(int stepsLeft, float dt) {
        // Bodies came or went since the last step: the waiting parts go first, in the order
        // they were noted.
        if (bodiesChanged) settleParts();
        compact();
        if (holdsHistory && b2.GetBodyCount() == 1 && !ground->GetFixtureList()) startAfresh();
        bool changed = bodiesChanged;
        bodiesChanged = false;
        // Every body keeps its Box2D body from its first step on: only new ones need one.
        if (changed) {
            for (PhysicsBody* pb : bodies)
                if (!pb->body_) createBody(*pb);
            std::stable_sort(bodies.begin(), bodies.end(), [](PhysicsBody* a, PhysicsBody* b) { return a->depth_ < b->depth_; });
            for (std::size_t i = 0; i < bodies.size(); ++i) bodies[i]->index_ = static_cast<std::uint32_t>(i);
        }
        // In the order the colliders entered, as a pass over all of them would go: the order
        // fixtures are made in decides Box2D's proxy ids and so how new contacts are built.
        toSync.takeInto(syncing);
        if (changed) {
            for (CollisionShape* s : shapes) syncShape(*s, true);
        } else {
            std::sort(syncing.begin(), syncing.end(), [](const CollisionShape* a, const CollisionShape* b) { return a->serial_ < b->serial_; });
            for (CollisionShape* s : syncing) syncShape(*s, false);
        }
        syncing.clear();
        // The bodies with something to bring into Box2D, in the order of bodies (the order of
        // Box2D's calls decides its own lists): all of them after a change, else those noted.
        std::vector<PhysicsBody*>& noted = preparing;
        attention.takeInto(noted);
        if (changed) {
            for (PhysicsBody* pb : bodies) prepareBody(*pb, stepsLeft, dt);
        } else {
            std::sort(noted.begin(), noted.end(), [](const PhysicsBody* a, const PhysicsBody* b) { return a->index_ < b->index_; });
            for (PhysicsBody* pb : noted) prepareBody(*pb, stepsLeft, dt);
        }
        bodyMovesAbsorbed = true;
    }

    void prepareBody(PhysicsBody& pb, int stepsLeft, float dt) {
        if (pb.massDirty_) applyMass(pb);
        followPlacement(pb, stepsLeft, dt);
        if (pb.constraintDirty_) ensureConstraint(pb);
        applyPending(pb);
    }

    // Bodies whose mass, placement, constraint or pending forces changed since the last step,
    // each once, in no order.
    MarkedList<PhysicsBody, &PhysicsBody::attending_> attention;
    std::vector<PhysicsBody*> preparing;  // this step's, taken from attention

    void attend(PhysicsBody& pb) {
        if (pb.sim_ == &sim) attention.add(pb);
    }

    // A parent of bodies' world matrix and child space, each read when first needed and kept
    // from step to step until that parent or an ancestor is placed anew (a bike's wheels read
    // their bike's anew after every step, the level's turning obstacles and loose props read
    // the level's once), shared by the bodies under it.
    struct ParentSpace final : PlacementWatch {
        const SceneObject* parent = nullptr;
        int users = 0;

        const glm::mat4& world() {
            followWriteBack();
            if (!worldGood_) {
                world_ = parent->transform().worldMatrix();
                worldGood_ = true;
            }
            return world_;
        }
        const Transform::ChildSpace& childSpace() {
            followWriteBack();
            if (!spaceGood_) {
                space_ = parent->transform().childSpace();
                spaceGood_ = true;
            }
            return space_;
        }
        void placementChanged() override { worldGood_ = spaceGood_ = false; }
        ~ParentSpace() { stopWatching(); }

    private:
        // Write-back tells no watch (a bike's write would tell every collider on it): it
        // counts, and the parent's count with its ancestors' shows it. The watch still hears
        // everything else, reparenting included, which a count alone could miss.
        void followWriteBack() {
            std::uint64_t changes = parent->transform().changeCount();
            if (changes == seenChanges_) return;
            seenChanges_ = changes;
            worldGood_ = spaceGood_ = false;
        }
        std::uint64_t seenChanges_ = ~std::uint64_t(0);
        glm::mat4 world_{1};
        bool worldGood_ = false;
        Transform::ChildSpace space_;
        bool spaceGood_ = false;
    };
    std::vector<std::unique_ptr<ParentSpace>> parentSpaces;

    ParentSpace& parentSpaceOf(PhysicsBody& pb, SceneObject& parent) {
        auto* kept = static_cast<ParentSpace*>(pb.parentSpace_);
        if (kept && kept->parent == &parent && kept->isWatching()) return *kept;
        releaseParentSpace(pb);
        kept = nullptr;
        // One that no longer watches lost its parent: another object may have its address.
        for (auto& ps : parentSpaces)
            if (ps->parent == &parent && ps->isWatching()) kept = ps.get();
        if (!kept) {
            kept = parentSpaces.emplace_back(std::make_unique<ParentSpace>()).get();
            kept->parent = &parent;
            parent.transform().watch(*kept);
        }
        ++kept->users;
        pb.parentSpace_ = kept;
        return *kept;
    }

    void releaseParentSpace(PhysicsBody& pb) {
        auto* kept = static_cast<ParentSpace*>(pb.parentSpace_);
        if (!kept) return;
        pb.parentSpace_ = nullptr;
        if (--kept->users == 0) std::erase_if(parentSpaces, [kept](const auto& ps) { return ps.get() == kept; });
    }

    void writeBack() {
        writingBack = true;
        // Fixed bodies need no test of their own: Box2D never moves them, and where game code
        // moves one, its pose is noted as written.
        for (PhysicsBody* pb : bodies) {
            if (!pb || !pb->body_) continue;
            b2Body* b = pb->body_;
            if (pb->drivenSteps_ > 0) {
                // The transform already holds where it is going.
                if (--pb->drivenSteps_ == 0) {
                    b->SetLinearVelocity(b2Vec2(0, 0));
                    b->SetAngularVelocity(0);
                }
                continue;
            }
            if (pb->root_) {
                // A part waits for the end of the frame's steps (in the order of bodies:
                // parents before children).
                waitingParts.add(*pb);
                continue;
            }
            writePose(*pb);
        }
        writingBack = false;
        bodyMovesAbsorbed = false;
    }

    // Where Box2D has the body, into its transform, unless it is where it was last written.
    void writePose(PhysicsBody& pb) {
        b2Body* b = pb.body_;
        b2Vec2 pos = b->GetPosition();
        float angle = b->GetAngle();
        if (pos.x == pb.lastZ_ && pos.y == pb.lastY_ && angle == pb.lastAngle_) return;
        pb.lastZ_ = pos.x;
        pb.lastY_ = pos.y;
        pb.lastAngle_ = angle;
        Transform& t = pb.transform();
        Vec3 world(pb.keptX_, pos.y, pos.x);
        Quat rotation = plane::turn(angle - pb.baseAngle_) * pb.baseRotation_;
        SceneObject* parent = t.parent();
        if (!parent) return t.setPositionAndRotationUntold(world, rotation);
        t.setPositionAndRotationUntold(world, rotation, parentSpaceOf(pb, *parent).childSpace());
    }

    MarkedList<PhysicsBody, &PhysicsBody::partWaiting_> waitingParts;  // in the order of bodies
    std::vector<PhysicsBody*> settling;

    void settleParts() {
        if (waitingParts.empty()) return;
        // The physics' own writes, as in write-back.
        const bool absorbed = bodyMovesAbsorbed;
        writingBack = bodyMovesAbsorbed = true;
        waitingParts.takeInto(settling);
        for (PhysicsBody* pb : settling)
            if (pb->body_ && pb->drivenSteps_ == 0) writePose(*pb);
        writingBack = false;
        bodyMovesAbsorbed = absorbed;
    }


};

PhysicsSimulation::PhysicsSimulation(World& world)
    : world_(world), b2_(std::make_unique<b2World>(b2Vec2(0, -9.81f))), impl_(std::make_unique<Impl>(*this, *b2_)) {
    b2_->SetContactListener(impl_.get());
    b2BodyDef gd;
    impl_->ground = b2_->CreateBody(&gd);
    // Take in whatever is already in play.
    for (SceneObject* o : world.allObjects()) {
        if (o->isBeingDestroyed()) continue;
        for (auto& c : o->components()) {
            if (c->isBeingDestroyed()) continue;
            if (auto* p = dynamic_cast<StepParticipant*>(c.get()); p && c->hasWoken()) attach(*p);
            if (!c->isLive()) continue;
            if (auto* b = dynamic_cast<PhysicsBody*>(c.get())) attach(*b);
            else if (auto* s = dynamic_cast<CollisionShape*>(c.get())) attach(*s);
        }
    }
}

PhysicsSimulation::~PhysicsSimulation() {
    for (PhysicsBody* b : impl_->bodies) {
        if (!b) continue;
        b->stopWatching();
        b->parentSpace_ = nullptr;  // the kept spaces go with the simulation
        b->partWaiting_ = false;
        b->attending_ = false;
        b->sim_ = nullptr;
        b->body_ = nullptr;
        b->constraintJoint_ = nullptr;
    }
    for (CollisionShape* s : impl_->shapes) {
        if (!s) continue;
        s->stopWatching();
        s->queued_ = false;
        s->sim_ = nullptr;
        s->fixtures_.clear();
    }
    for (StepParticipant* p : impl_->participants)
        if (p) p->leftSimulation();
    b2_->SetContactListener(nullptr);
}

PhysicsSimulation& PhysicsSimulation::install(World& world) {
    if (PhysicsSimulation* s = of(world)) return *s;
    return world.addSystem(std::make_unique<PhysicsSimulation>(world));
}

PhysicsSimulation* PhysicsSimulation::of(World& world) { return world.system<PhysicsSimulation>(); }

Vec3 PhysicsSimulation::gravity() const { return plane::fromB2(b2_->GetGravity()); }
void PhysicsSimulation::setGravity(Vec3 g) { b2_->SetGravity(plane::toB2(g)); }

std::optional<RayHit> PhysicsSimulation::castRay(Vec3 from, Vec3 to, int layerMask) const {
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

void PhysicsSimulation::attach(PhysicsBody& body) {
    world_.expectChangeAllowed("Adding a physics body");
    if (body.sim_ == this) return;
    body.sim_ = this;
    body.serial_ = impl_->nextSerial++;
    body.transform().watch(body);
    impl_->bodies.push_back(&body);
    impl_->bodiesChanged = true;
    impl_->kinematicBodiesStale = true;
}

void PhysicsSimulation::detach(PhysicsBody& body) {
    world_.expectChangeAllowed("Removing a physics body");
    if (body.sim_ != this) return;
    impl_->waitingParts.remove(body);
    impl_->attention.remove(body);
    impl_->destroyBody(body);
    impl_->releaseParentSpace(body);
    body.stopWatching();
    std::replace(impl_->bodies.begin(), impl_->bodies.end(), &body, static_cast<PhysicsBody*>(nullptr));
    impl_->holes = true;
    body.sim_ = nullptr;
    impl_->bodiesChanged = true;
    impl_->kinematicBodiesStale = true;
}

void PhysicsSimulation::attach(CollisionShape& shape) {
    world_.expectChangeAllowed("Adding a collider");
    if (shape.sim_ == this) return;
    shape.sim_ = this;
    shape.serial_ = impl_->nextSerial++;
    shape.dirty_ = true;
    shape.transform().watch(shape);
    impl_->shapes.push_back(&shape);
    impl_->queue(shape);
}

void PhysicsSimulation::detach(CollisionShape& shape) {
    world_.expectChangeAllowed("Removing a collider");
    if (shape.sim_ != this) return;
    impl_->destroyFixtures(shape);
    impl_->unqueue(shape);
    shape.stopWatching();
    std::replace(impl_->shapes.begin(), impl_->shapes.end(), &shape, static_cast<CollisionShape*>(nullptr));
    impl_->holes = true;
    shape.sim_ = nullptr;
    shape.body_ = nullptr;
}

void PhysicsSimulation::attach(StepParticipant& p) {
    if (std::find(impl_->participants.begin(), impl_->participants.end(), &p) == impl_->participants.end())
        impl_->participants.push_back(&p);
}

void PhysicsSimulation::detach(StepParticipant& p) {
    std::replace(impl_->participants.begin(), impl_->participants.end(), &p, static_cast<StepParticipant*>(nullptr));
    impl_->holes = true;
}

void PhysicsSimulation::refreshBody(PhysicsBody& body) {
    if (body.sim_ == this) impl_->refresh(body);
}

void PhysicsSimulation::lookAgain(CollisionShape& shape) {
    if (shape.sim_ == this) impl_->queue(shape);
}

void PhysicsSimulation::collisionFilterChanged(CollisionShape& shape) {
    if (shape.sim_ == this) ++impl_->fixedGeneration;
}

void PhysicsSimulation::settleParts() { impl_->settleParts(); }

void PhysicsSimulation::noticeMoved(PhysicsBody& body) {
    if (body.sim_ != this || impl_->bodyMovesAbsorbed) return;
    body.moved_ = true;
    impl_->attend(body);
}

void PhysicsSimulation::noticePending(PhysicsBody& body) {
    if (body.sim_ == this) impl_->attend(body);
}

namespace {
// Which way a step is timed: a bit of its number scrambled (splitmix64's finaliser), so that
// neither way follows any rhythm of the game's.
bool timedWhole(std::uint64_t step, PhysicsSimulation::StepTiming how) {
    std::uint64_t z = step + 0x9E3779B97F4A7C15u;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    z ^= z >> 31;
    return ((z & 1) != 0) != (how == PhysicsSimulation::StepTiming::FlippedPattern);
}
}  // namespace

void PhysicsSimulation::fixedStep(double gameStep) {
    using Clock = std::chrono::steady_clock;
    const bool timeWhole = timing_ != StepTiming::Off && timedWhole(steps_, timing_);
    const bool timeBox2d = timing_ != StepTiming::Off && !timeWhole;
    Clock::time_point began = timeWhole ? Clock::now() : Clock::time_point();
    float dt = static_cast<float>(gameStep);
    if (world_.frameCount() != impl_->frame) {
        impl_->frame = world_.frameCount();
        impl_->stepInFrame = 0;
    }
    int left = static_cast<int>(std::floor(world_.fixedStepRemainder() + 1e-6));
    left = std::clamp(left, 1, std::max(1, World::kMaxFixedStepsPerFrame - impl_->stepInFrame));
    ++impl_->stepInFrame;

    impl_->prepare(left, dt);
    for (std::size_t i = 0; i < impl_->participants.size(); ++i)
        if (StepParticipant* p = impl_->participants[i]) p->beforeFixedStep(*this, dt);
    {
        // Box2D is inside its step and its own callbacks (contacts begin and end): game code
        // runs only after it, from the buffered entries, so the world must not change here.
        World::ChangeFreeze frozen(world_);
        Clock::time_point box2dBegan = timeBox2d ? Clock::now() : Clock::time_point();
        b2_->Step(dt, velocityIterations, positionIterations);
        if (timeBox2d) {
            times_.box2dSeconds += std::chrono::duration<double>(Clock::now() - box2dBegan).count();
            ++times_.box2dSteps;
        }
    }
    ++steps_;
    impl_->kinematicOverlaps();
    impl_->writeBack();
    for (std::size_t i = 0; i < impl_->participants.size(); ++i)
        if (StepParticipant* p = impl_->participants[i]) p->afterFixedStep(*this, dt);
    impl_->dispatch();
    if (world_.lastFixedStepOfFrame()) impl_->settleParts();
    if (timeWhole) {
        times_.wholeSeconds += std::chrono::duration<double>(Clock::now() - began).count();
        ++times_.wholeSteps;
    }
}

}  // namespace sb
