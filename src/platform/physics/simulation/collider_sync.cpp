#include "platform/physics/simulation/collider_sync.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/physics/shape_builder.h"
#include "platform/physics/simulation/simulation_parts.h"

namespace sb {

void PhysicsSimulation::ColliderSync::queue(CollisionShape& s) {
    // A collider on its body's own object moves with it, always: only a new outline counts.
    if (impl_.poses.writing() || (s.onHostsObject_ && !s.dirty_)) return;
    toSync_.add(s);
}

void PhysicsSimulation::ColliderSync::destroyFixtures(CollisionShape& s) {
    if (s.fixtures_.empty()) return;
    for (b2Fixture* f : s.fixtures_) {
        impl_.kinematic.forget(f);
        f->GetBody()->DestroyFixture(f);
    }
    s.fixtures_.clear();
    if (s.body_) {
        s.body_->massDirty_ = true;
        impl_.bodyBridge.attend(*s.body_);
    }
}

void PhysicsSimulation::ColliderSync::bodyGone(PhysicsBody& pb) {
    for (CollisionShape* s : impl_.shapes) {
        if (s && s->body_ == &pb && !s->fixtures_.empty()) {
            s->fixtures_.clear();  // go with the body
            s->dirty_ = true;
            queue(*s);
        }
    }
}

void PhysicsSimulation::ColliderSync::sync(bool all) {
    toSync_.takeInto(syncing_);
    if (all) {
        for (CollisionShape* s : impl_.shapes) syncShape(*s, true);
    } else {
        std::sort(syncing_.begin(), syncing_.end(),
                  [](const CollisionShape* a, const CollisionShape* b) { return a->serial_ < b->serial_; });
        for (CollisionShape* s : syncing_) syncShape(*s, false);
    }
    syncing_.clear();
}

void PhysicsSimulation::ColliderSync::syncShape(CollisionShape& s, bool ownersMayHaveChanged) {
    PhysicsBody* owner = s.body_;
    if (s.dirty_ || ownersMayHaveChanged) owner = s.attachedBody();
    std::uint32_t incarnation = owner ? owner->incarnation_ : 0;
    bool ownerIn = !owner || (owner->sim_ == &impl_.sim && owner->body_);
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
    b2Body* host = owner ? owner->body_ : impl_.ground;
    s.fixtures_ = buildFixtures(s, *host);
    impl_.holdsHistory = impl_.holdsHistory || !s.fixtures_.empty();
    impl_.kinematic.fixedCollidersChanged();
    if (owner) {
        owner->massDirty_ = true;
        impl_.bodyBridge.attend(*owner);
    }
}

}  // namespace sb
