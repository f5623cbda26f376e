#pragma once
// The simulation's trigger and contact entries: Box2D's contact callbacks and the kinematic
// overlaps found after a step are counted here per pair of sides, an entry is noted when a
// pair first touches, and the noted entries are handed out to game code after the step.
// Part of PhysicsSimulation's step (physics_simulation.h); main thread only.

#include <box2d/box2d.h>

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/physics/physics_simulation.h"

namespace sb {

namespace physics {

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
inline PairKey makeKey(const void* x, const void* y) { return std::less<const void*>()(x, y) ? PairKey{x, y} : PairKey{y, x}; }

}  // namespace physics

class PhysicsSimulation::EntryLog : public b2ContactListener {
public:
    // The side a fixture stands for in a pair (see PairKey).
    static const void* sideOf(b2Fixture* f);

    // A pair of sides began or stopped touching through one more pair of fixtures; an entry
    // is noted when the first begins. `contact` gives a solid contact its point, normal and
    // relative velocity (null: a kinematic overlap, found without Box2D).
    void begin(b2Fixture* fa, b2Fixture* fb, physics::PairKey key, b2Contact* contact);
    void end(physics::PairKey key);

    // Box2D's callbacks, from inside its step: they only count and note.
    void BeginContact(b2Contact* c) override;
    void EndContact(b2Contact* c) override;

    // Entries noted and not yet handed out.
    bool waiting() const { return !pending_.empty(); }
    // Hands the noted entries to both sides' components, in the order they began; entries
    // that begin meanwhile are handed out in a round after.
    void handOut();

private:
    struct Pending {
        Ref<CollisionShape> a, b;
        bool trigger = false;
        Vec3 point{0}, normal{0, 1, 0}, relVelA{0};
    };
    std::unordered_map<physics::PairKey, int, physics::PairHash> overlaps_;  // touching fixture pairs per pair of sides
    std::unordered_map<const b2Contact*, physics::PairKey> contactKeys_;     // Box2D's touching contacts
    std::vector<Pending> pending_;
    std::vector<Pending> spareEntries_;  // empty, kept for its room
};

}  // namespace sb
