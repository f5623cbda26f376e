#pragma once
// Small pieces every part of the simulation's step uses: what a Box2D fixture or body stands
// for, and lists of things listed at most once each.

#include <box2d/box2d.h>

#include <algorithm>
#include <vector>

#include "platform/physics/collision_shapes.h"
#include "platform/physics/physics_body.h"

namespace sb::physics {

inline CollisionShape* shapeOf(b2Fixture* f) { return reinterpret_cast<CollisionShape*>(f->GetUserData().pointer); }
inline PhysicsBody* bodyOf(b2Body* b) { return reinterpret_cast<PhysicsBody*>(b->GetUserData().pointer); }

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

}  // namespace sb::physics
