#pragma once
// Components live on scene objects. Behaviours are the components the game writes; the
// engine calls their hooks in the order of a frame (see World::frame).

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/describe.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/values.h"

namespace sb {

class RoutineScheduler;
class SceneObject;
class Transform;
class World;

// Another collider entered one of this object's trigger volumes, or touched its colliders.
// The pointers are valid during the hook that receives the entry, and until the end of that
// frame unless destroyed; keep a Ref or ObjectRef for anything used later.
struct TriggerEntry {
    Component* collider = nullptr;  // the other collider
    SceneObject* object = nullptr;  // its object
    std::string tag;                // its object's tag at the moment of entry
    Component* ownCollider = nullptr;
};

// A touch between solid colliders: who touched, as for a trigger entry, and where and how hard.
struct ContactEntry : TriggerEntry {
    Vec3 point{0};
    Vec3 normal{0};
    Vec3 relativeVelocity{0};
};

class Component : public Tracked {
public:
    ~Component() override;
    virtual const TypeInfo& type() const = 0;
    static void describe(Describe<Component>&) {}

    // The object this component is on, its transform and its world: valid as long as the
    // component. Main thread only, like the world.
    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isLive() const;

    // Another component on the same object, or null: valid until it or the object is
    // destroyed at the end of a frame; hold a Ref<T> to keep it across frames.
    template <class T>
    T* findComponent() const;

    // Delayed calls of this component's own named operations, in game time (seconds).
    void schedule(std::string_view operation, double delaySeconds);
    void scheduleRepeating(std::string_view operation, double firstDelay, double period);
    void cancelScheduled();
    void cancelScheduled(std::string_view operation);
    bool isScheduled(std::string_view operation) const;

    // Starts a waiting routine owned by this component: it runs at once up to its first
    // wait, and ends when this component's object is destroyed or deactivated.
    void startRoutine(Routine routine);
    void stopAllRoutines();

    // Runs one of this component's named operations now; false when it has none of that name.
    bool call(std::string_view operation, const OpArgument& argument = {});

    // Lifecycle, called by the engine.
    virtual void onWake() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onStep() {}
    virtual void onLateStep() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEntry(const TriggerEntry&) {}
    virtual void onContactEntry(const ContactEntry&) {}

    bool hasWoken() const { return woken_; }
    bool hasStarted() const { return started_; }
    bool isBeingDestroyed() const { return destroying_; }
    // Bumped whenever the component leaves play (deactivation, destroy): routines started
    // before that no longer belong to a live owner.
    std::uint32_t lifeEpoch() const { return lifeEpoch_; }

private:
    friend class SceneObject;
    friend class World;
    friend class FrameLists;
    friend class RoutineScheduler;

    // Moves the epoch on (deactivated or destroyed) and tells the routines' scheduler.
    void leavePlay();

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool woken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableDelivered_ = false;
    bool destroying_ = false;
    std::uint32_t lifeEpoch_ = 0;
    std::int32_t stepSlot_ = -1;
    std::int32_t lateStepSlot_ = -1;
    RoutineScheduler* routineHost_ = nullptr;  // told when this component is freed, once it has had routines
};

// Game behaviours derive from this; it adds nothing but the name the game code reads.
class Behaviour : public Component {
public:
    static void describe(Describe<Behaviour>&) {}
};

}  // namespace sb
