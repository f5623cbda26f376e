/*
 * Counts touching fixture pairs per pair of sides and notes one entry when a count leaves zero.
 * Box2D's contacts arrive through BeginContact and EndContact, while kinematic overlaps call begin
 * and end with a key of their own; both raise and lower overlaps_, so each begin needs one end
 * with the same key. Entries rest in pending_ until handOut, because Box2D's world is locked
 * during its callbacks and game code could not change it there.
 */
#include "platform/physics/simulation/entry_log.h"

#include <utility>

#include "platform/physics/entries.h"
#include "platform/physics/plane.h"
#include "platform/physics/simulation/marked_list.h"

namespace sb {

using physics::bodyOf;
using physics::PairKey;
using physics::shapeOf;

const void* PhysicsSimulation::EntryLog::sideOf(b2Fixture* f) {
    CollisionShape* s = shapeOf(f);
    if (f->IsSensor()) return s;
    if (PhysicsBody* b = s->body_) return &b->assemblyRoot();
    return s;
}

void PhysicsSimulation::EntryLog::begin(b2Fixture* fa, b2Fixture* fb, PairKey key, b2Contact* contact) {
    // Two wheels of one bike on the same ground collider count 1, then 2, and make one entry; only
    // after both lift and the count is erased does a touch make another.
    if (overlaps_[key]++ != 0) return;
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
        // A's velocity as seen from B, read before the solver answers this contact and changes
        // both.
        p.relVelA = plane::fromB2(fa->GetBody()->GetLinearVelocityFromWorldPoint(pt) - fb->GetBody()->GetLinearVelocityFromWorldPoint(pt));
    }
    pending_.push_back(std::move(p));
}

void PhysicsSimulation::EntryLog::end(PairKey key) {
    auto it = overlaps_.find(key);
    if (it == overlaps_.end()) return;
    // A noted entry stays in pending_, so a touch that ends within the step is still handed out.
    if (--it->second <= 0) overlaps_.erase(it);
}

void PhysicsSimulation::EntryLog::BeginContact(b2Contact* c) {
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    PairKey key = physics::makeKey(sideOf(fa), sideOf(fb));
    if (key.a == key.b) return;  // two parts of one assembly
    // EndContact looks this key up instead of deriving it again, so it lowers the count raised
    // here even if the assembly has changed since.
    contactKeys_[c] = key;
    begin(fa, fb, key, c);
}

void PhysicsSimulation::EntryLog::EndContact(b2Contact* c) {
    auto it = contactKeys_.find(c);
    if (it == contactKeys_.end()) return;
    PairKey key = it->second;
    contactKeys_.erase(it);
    end(key);
}

void PhysicsSimulation::EntryLog::handOut() {
    while (!pending_.empty()) {
        // Entries that begin while these are handed out wait for the next round.
        std::vector<Pending> list = std::move(spareEntries_);
        // pending_ gets the empty spare list, so entries added by game code cannot disturb the
        // loop over list.
        list.swap(pending_);
        for (Pending& e : list) {
            CollisionShape* a = e.a.get();
            CollisionShape* b = e.b.get();
            // A collider that left in an earlier entry of this step (deactivated, destroyed)
            // hears of nothing more.
            if (!a || !b || !a->isInSimulation() || !b->isInSimulation()) continue;
            if (e.trigger) {
                if (a->isTrigger)
                    physics::sendTriggerEntry(b, a);
                else
                    physics::sendTriggerEntry(a, b);
            } else {
                physics::sendContactEntry(a, b, e.point, e.normal, e.relVelA);
            }
        }
        list.clear();
        spareEntries_ = std::move(list);
    }
}

}  // namespace sb
