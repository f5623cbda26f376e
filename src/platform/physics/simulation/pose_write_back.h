#pragma once
// Writing Box2D's poses back to the bodies' transforms after each step. Bodies of their own
// are written at once; the parts of an assembly (a bike's wheels) wait for the end of the
// frame's steps and are written then (settleParts), in the order of bodies: parents before
// children. A body under a parent is written in that parent's child space, kept from step to
// step until the parent or an ancestor is placed anew.
//
// The transforms are written untold (no placement watch hears of them): while the physics
// writes, and from the end of a step's preparation to the end of its write-back, a body's
// moves are the physics' own and not teleports (movesAbsorbed). Part of PhysicsSimulation's
// step (physics_simulation.h); main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/physics_simulation.h"
#include "platform/physics/simulation/marked_list.h"

namespace sb {

class PhysicsSimulation::PoseWriteBack {
public:
    // A parent of bodies' world matrix and child space, each read when first needed and kept
    // from step to step until that parent or an ancestor is placed anew (a bike's wheels read
    // their bike's anew after every step, the level's turning obstacles and loose props read
    // the level's once), shared by the bodies under it.
    struct ParentSpace final : PlacementWatch {
        const SceneObject* parent = nullptr;
        int users = 0;

        const glm::mat4& world();
        const Transform::ChildSpace& childSpace();
        void placementChanged() override { worldGood_ = spaceGood_ = false; }
        ~ParentSpace() { stopWatching(); }

    private:
        // Write-back tells no watch (a bike's write would tell every collider on it): it
        // counts, and the parent's count with its ancestors' shows it. The watch still hears
        // everything else, reparenting included, which a count alone could miss.
        void followWriteBack();
        std::uint64_t seenChanges_ = ~std::uint64_t(0);
        glm::mat4 world_{1};
        bool worldGood_ = false;
        Transform::ChildSpace space_;
        bool spaceGood_ = false;
    };

    // The kept space of a body's parent, shared with the other bodies under it.
    ParentSpace& parentSpaceOf(PhysicsBody& pb, SceneObject& parent);
    // A body leaves the simulation: it waits for nothing and shares no parent's space.
    void forget(PhysicsBody& pb);

    // After a step: every body of `bodies` (null slots skipped) that Box2D moved, parts left
    // waiting; a kinematic body sweeping to its transform's pose counts down its steps.
    void writeBack(const std::vector<PhysicsBody*>& bodies);
    // Writes the waiting parts.
    void settleParts();

    // The physics itself is writing transforms: colliders moved with their bodies need no
    // second look.
    bool writing() const { return writingBack_; }
    // A body's moves are the physics' own now, not game code's placements.
    bool movesAbsorbed() const { return bodyMovesAbsorbed_; }
    // From the end of a step's preparation to the end of its write-back.
    void absorbMoves() { bodyMovesAbsorbed_ = true; }

private:
    void releaseParentSpace(PhysicsBody& pb);
    // Where Box2D has the body, into its transform, unless it is where it was last written.
    void writePose(PhysicsBody& pb);

    std::vector<std::unique_ptr<ParentSpace>> parentSpaces_;
    physics::MarkedList<PhysicsBody, &PhysicsBody::partWaiting_> waitingParts_;  // in the order of bodies
    std::vector<PhysicsBody*> settling_;
    bool writingBack_ = false;
    bool bodyMovesAbsorbed_ = false;
};

}  // namespace sb
