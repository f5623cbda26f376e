#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent,
// and the ordered list of its children.

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/values.h"

namespace sb {

class SceneObject;
class Transform;

// Told when the transform it watches is placed anew: moved, turned or scaled through that
// transform or an ancestor's, or given a new parent. Lets a system (the physics) visit only
// what moved instead of every watched transform every step.
//
// A watch is told on the main thread, from inside the call that moved the transform (and once
// per such call; setPositionAndRotation is one): it must only note the move,
// never change a placement, the hierarchy or a watch. A watch lasts until unwatched, and the
// watcher unwatches before it goes (a component does so when it leaves play); one still on a
// transform that goes is told once more and watches nothing after.
class PlacementWatch {
public:
    virtual void placementChanged() = 0;
    bool isWatching() const { return watched_ != nullptr; }

protected:
    PlacementWatch() = default;
    ~PlacementWatch() = default;
    PlacementWatch(const PlacementWatch&) = delete;
    PlacementWatch& operator=(const PlacementWatch&) = delete;
    // Unwatches whatever it watches (through its own link: its owner's object may be gone).
    void stopWatching();

private:
    friend class Transform;
    Transform* watched_ = nullptr;
    PlacementWatch* nextOnTransform_ = nullptr;
};

// Euler angles in degrees, applied about z, then x, then y (yaw last), the order level
// designers think in: roll the bike, pitch it, then turn it.
Quat quatFromEuler(Vec3 degrees);
Vec3 eulerFromQuat(Quat q);

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localAnglesDegrees() const { return eulerFromQuat(localRotation_); }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);
    void setLocalAnglesDegrees(Vec3 degrees) { setLocalRotation(quatFromEuler(degrees)); }

    Vec3 position() const;
    // position() with the parent's world matrix read before (kept while the parent stays put);
    // the same result to the bit.
    Vec3 position(const glm::mat4& parentWorld) const;
    Quat rotation() const;
    Vec3 anglesDegrees() const { return eulerFromQuat(rotation()); }
    Vec3 worldScale() const;
    void setPosition(Vec3 world);
    void setRotation(Quat world);
    void setAnglesDegrees(Vec3 degrees) { setRotation(quatFromEuler(degrees)); }
    void setPositionAndRotation(Vec3 world, Quat rotation);

    // What takes world placements into this transform's children's space: read once to place
    // several of its children in a row (the physics writing bodies back), as each of their
    // setPositionAndRotation would read it. Good until this transform or an ancestor is placed
    // anew or reparented: placing the children themselves leaves it good.
    struct ChildSpace {
        glm::mat4 fromWorld{1};
        Quat fromWorldRotation{1, 0, 0, 0};
    };
    ChildSpace childSpace() const;
    // setPositionAndRotation with the parent's child space read before; the same result to
    // the bit. Expects a parent.
    void setPositionAndRotation(Vec3 world, Quat rotation, const ChildSpace& parentSpace);
    // The same placements, counted in changeCount but told to no watch: for the physics
    // writing back what it simulated, whose own watches take its writes as no move (and
    // compare change counts where they keep a space).
    void setPositionAndRotationUntold(Vec3 world, Quat rotation);
    void setPositionAndRotationUntold(Vec3 world, Quat rotation, const ChildSpace& parentSpace);

    // Rotates by the given angles (degrees) about the object's own axes.
    void rotateLocal(Vec3 degrees);
    void translate(Vec3 delta) { setPosition(position() + delta); }

    Vec3 forward() const;  // local +z in world space
    Vec3 up() const;       // local +y
    Vec3 right() const;    // local +x

    glm::mat4 localMatrix() const;
    glm::mat4 worldMatrix() const;
    Vec3 transformPoint(Vec3 local) const;

    // Parent (null for a root) and children, in order: each valid until it is destroyed at
    // the end of a frame. The list changes as children come and go, so index it, or copy it,
    // where a call in between may add or remove one.
    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    // Keeps the world placement by default, as moving a thing under a new parent should.
    void setParent(SceneObject* parent, bool keepWorldPlacement = true);
    bool isChildOf(const SceneObject& ancestor) const;

    // Counts every placement change made through this transform or an ancestor's; physics
    // compares it with what it last wrote to tell a teleport from its own motion.
    std::uint64_t changeCount() const;

    // Starts telling `w` of every new placement of this transform (expects `w` to watch
    // nothing yet), and stops (expects it to watch this one). Main thread.
    void watch(PlacementWatch& w);
    void unwatch(PlacementWatch& w);

private:
    friend class SceneObject;
    friend class World;
    void touched() {
        ++changes_;
        if (watchedBelow_) tellWatches();
    }
    void tellWatches();
    // Unlinks from the parent (the world's destruction of a subtree); placement untouched.
    void leaveParent();
    void addWatchedBelow(std::int64_t delta);

    SceneObject& owner_;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    std::uint64_t changes_ = 0;
    // Watches on this transform, and how many there are on it and below it: a move tells its
    // own and descends only into children that have some. Counts kept up the hierarchy on
    // watch, unwatch and reparenting cost a walk to the root then, where a notice pushed down
    // costs nothing for the many transforms nobody watches and a count compared by the
    // watcher would cost a walk to the root for every watched transform every step.
    PlacementWatch* watches_ = nullptr;
    std::uint32_t watchedBelow_ = 0;
};

}  // namespace sb
