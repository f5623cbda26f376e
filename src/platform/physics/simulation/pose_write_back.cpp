/*
 * Copies the poses Box2D holds into the bodies' transforms, passing over bodies still sweeping to
 * a target and bodies that stand where they were last written. writeBack writes a body of its own
 * at once but only queues an assembly's part; settleParts empties that queue later, when the
 * parents already have their new poses. A body under a parent is placed through a ParentSpace,
 * shared and counted by its users, which reads the parent's transform again only after its watch
 * or the change count has shown it stale.
 */
#include "platform/physics/simulation/pose_write_back.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/physics/plane.h"

namespace sb {

const glm::mat4& PhysicsSimulation::PoseWriteBack::ParentSpace::world() {
    followWriteBack();
    if (!worldGood_) {
        world_ = parent->transform().worldMatrix();
        worldGood_ = true;
    }
    return world_;
}

const Transform::ChildSpace& PhysicsSimulation::PoseWriteBack::ParentSpace::childSpace() {
    followWriteBack();
    if (!spaceGood_) {
        space_ = parent->transform().childSpace();
        spaceGood_ = true;
    }
    return space_;
}

// One count serves both kept values, so a change has to drop both: the count is noted as seen
// here, and a value left marked good would stay stale.
void PhysicsSimulation::PoseWriteBack::ParentSpace::followWriteBack() {
    std::uint64_t changes = parent->transform().changeCount();
    if (changes == seenChanges_) return;
    seenChanges_ = changes;
    worldGood_ = spaceGood_ = false;
}

PhysicsSimulation::PoseWriteBack::ParentSpace& PhysicsSimulation::PoseWriteBack::parentSpaceOf(PhysicsBody& pb, SceneObject& parent) {
    auto* kept = static_cast<ParentSpace*>(pb.parentSpace_);
    if (kept && kept->parent == &parent && kept->isWatching()) return *kept;
    releaseParentSpace(pb);
    // The release may have destroyed the space this pointed to, and the search below uses the
    // pointer for its own result.
    kept = nullptr;
    // One that no longer watches lost its parent: another object may have its address.
    for (auto& ps : parentSpaces_)
        if (ps->parent == &parent && ps->isWatching()) kept = ps.get();
    if (!kept) {
        kept = parentSpaces_.emplace_back(std::make_unique<ParentSpace>()).get();
        kept->parent = &parent;
        parent.transform().watch(*kept);
    }
    ++kept->users;
    pb.parentSpace_ = kept;
    return *kept;
}

void PhysicsSimulation::PoseWriteBack::releaseParentSpace(PhysicsBody& pb) {
    auto* kept = static_cast<ParentSpace*>(pb.parentSpace_);
    if (!kept) return;
    pb.parentSpace_ = nullptr;
    // The last user takes the space with it, and its destructor ends the watch on the parent.
    if (--kept->users == 0) std::erase_if(parentSpaces_, [kept](const auto& ps) { return ps.get() == kept; });
}

void PhysicsSimulation::PoseWriteBack::forget(PhysicsBody& pb) {
    waitingParts_.remove(pb);
    releaseParentSpace(pb);
}

void PhysicsSimulation::PoseWriteBack::writeBack(const std::vector<PhysicsBody*>& bodies) {
    writingBack_ = true;
    // Fixed bodies need no test of their own: Box2D never moves them, and where game code
    // moves one, its pose is noted as written.
    for (PhysicsBody* pb : bodies) {
        if (!pb || !pb->body_) continue;
        b2Body* b = pb->body_;
        if (pb->drivenSteps_ > 0) {
            // The transform already holds where it is going.
            if (--pb->drivenSteps_ == 0) {
                // With drivenSteps_ at 2, the first write-back leaves 1 and the second reaches 0:
                // the sweep has arrived, and a body left with its velocity would coast on past the
                // target.
                b->SetLinearVelocity(b2Vec2(0, 0));
                b->SetAngularVelocity(0);
            }
            continue;
        }
        if (pb->root_) {
            // A part waits for the end of the frame's steps (in the order of bodies:
            // parents before children).
            waitingParts_.add(*pb);
            continue;
        }
        writePose(*pb);
    }
    writingBack_ = false;
    bodyMovesAbsorbed_ = false;
}

void PhysicsSimulation::PoseWriteBack::writePose(PhysicsBody& pb) {
    b2Body* b = pb.body_;
    b2Vec2 pos = b->GetPosition();
    float angle = b->GetAngle();
    if (pos.x == pb.lastZ_ && pos.y == pb.lastY_ && angle == pb.lastAngle_) return;
    pb.lastZ_ = pos.x;
    pb.lastY_ = pos.y;
    pb.lastAngle_ = angle;
    Transform& t = pb.transform();
    // Box2D's x is the world's z. The plane has no third axis, so the world's x comes from what
    // the body kept.
    Vec3 world(pb.keptX_, pos.y, pos.x);
    // Only the turn beyond the base angle is applied: with a base of 0.5 and an angle of 0.7, the
    // base rotation is turned by 0.2.
    Quat rotation = plane::turn(angle - pb.baseAngle_) * pb.baseRotation_;
    SceneObject* parent = t.parent();
    if (!parent) return t.setPositionAndRotationUntold(world, rotation);
    t.setPositionAndRotationUntold(world, rotation, parentSpaceOf(pb, *parent).childSpace());
}

void PhysicsSimulation::PoseWriteBack::settleParts() {
    if (waitingParts_.empty()) return;
    // The physics' own writes, as in write-back.
    const bool absorbed = bodyMovesAbsorbed_;
    writingBack_ = bodyMovesAbsorbed_ = true;
    waitingParts_.takeInto(settling_);
    // A part may have lost its body or begun a sweep since it was queued, so both are tested
    // again.
    for (PhysicsBody* pb : settling_)
        if (pb->body_ && pb->drivenSteps_ == 0) writePose(*pb);
    writingBack_ = false;
    bodyMovesAbsorbed_ = absorbed;
}

}  // namespace sb
