#pragma once
// Overlaps Box2D does not report. Box2D never lets two non-dynamic bodies touch; a kinematic
// rider passing a fixed trigger volume (or a kinematic volume sweeping over a fixed collider)
// must still report, so those overlaps are found here after each step and told to the entry
// log as they begin and end. The lists are kept from step to step so that a step allocates
// nothing once they have grown.
//
// The fixed colliders near each child of a kinematic collider are gathered from Box2D's
// broad phase with some reach to spare and kept until the child leaves that reach or a fixed
// collider comes, goes, moves or changes layers (fixedCollidersChanged); each step then tests
// only those. They are kept in the order the colliders entered the simulation, so entries
// that begin in the same step are handed out in an order of the scene's own, not of Box2D's
// tree. Part of PhysicsSimulation's step (physics_simulation.h); main thread only; lengths
// in world units (metres).

#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/physics/physics_simulation.h"
#include "platform/physics/simulation/entry_log.h"

namespace sb {

class PhysicsSimulation::KinematicOverlaps {
public:
    // `b2` is the simulation's Box2D world (made anew in the same place after a scene gave
    // way), `entries` its entry log: both outlive this.
    KinematicOverlaps(b2World& b2, EntryLog& entries) : b2_(b2), entries_(entries) {}

    // Finds this step's overlaps of the kinematic bodies among `bodies` (in the simulation's
    // order; null slots are skipped) and tells the entry log which began and which ended.
    void find(const std::vector<PhysicsBody*>& bodies);
    // A fixture is going: what it touched ends, and nothing gathered names it any more.
    void forget(b2Fixture* f);
    // A fixed collider came, went, moved or changed its layers or sensing: gather again.
    void fixedCollidersChanged() { ++fixedGeneration_; }
    // A body came, went, was made anew or changed its kind: the kinematic ones are listed again.
    void bodiesChanged() { kinematicBodiesStale_ = true; }

private:
    using FixturePair = std::pair<b2Fixture*, b2Fixture*>;
    struct FixturePairHash {
        std::size_t operator()(const FixturePair& p) const {
            std::hash<const void*> h;
            return h(p.first) * 1000003u ^ h(p.second);
        }
    };
    static constexpr float kNearbyReach = 1.5f;  // metres
    static constexpr float kReachAheadSeconds = 0.25f;
    struct NearbyFixed {
        b2Fixture* fixture = nullptr;
        int child = 0;
        b2AABB reach{{0, 0}, {0, 0}};  // where the child may go before gathering again
        std::uint64_t generation = 0;
        struct Candidate {
            b2Fixture* fixture;
            int child;
            std::uint64_t order;  // collider serial, fixture of the collider, child
        };
        std::vector<Candidate> candidates;
    };

    NearbyFixed& nearbyOf(b2Fixture* f, int child);
    static b2AABB reachOf(b2Fixture& f, int child, const b2AABB& box);
    static float turningRadius(const b2Shape& shape, int child);
    static bool mayOverlap(b2Fixture* f, b2Fixture* g);

    b2World& b2_;
    EntryLog& entries_;
    std::vector<NearbyFixed> nearby_;
    std::uint64_t fixedGeneration_ = 1;
    std::unordered_map<FixturePair, physics::PairKey, FixturePairHash> manualTouching_;  // kinematic against fixed
    std::vector<FixturePair> overlapping_;                                               // this step's pairs, in the order found
    std::vector<FixturePair> overlappingSorted_;                                         // the same, for looking up
    std::vector<PhysicsBody*> kinematicBodies_;                                          // in the order of bodies
    bool kinematicBodiesStale_ = true;                                                   // a body came, went, was made or changed kind
    std::vector<bool> kinematicSenses_;                                                  // this step's: the body has a sensing collider
};

}  // namespace sb
