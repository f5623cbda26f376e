#pragma once
// The running game: scenes, clocks, the frame loop, delayed calls, routines, services.
//
// One frame, in order:
//   1. clocks advance (real step clamped; game step = real step x time scale)
//   2. fixed physics steps of 1/120 s of game time, with their trigger and contact entries
//   3. input and button presses
//   4. pending starts
//   5. per-frame steps
//   6. due delayed calls, then due routine resumptions
//   7. late steps
//   8. drawing (window only)
//   9. end of frame: destroys, then a requested scene load
//
// Main thread only: the world, its scenes, objects and components belong to the thread that
// created the latest world or last made one current, and the entry points below check it
// (see platform/core/expect.h). A held-back load builds detached objects on a worker, which is
// allowed: they join the world on the main thread.
//
// Pointers and references handed out here are not owners. An object or component stays in
// memory until the end of the frame in which it is destroyed (it reads as absent from the
// destroy call on); a scene's objects go with the scene at a load. Hold an ObjectRef or a
// Ref<T> to keep one across frames: it reads as absent once its target is gone.

#include <algorithm>
#include <any>
#include <cstdint>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/expect.h"
#include "platform/core/links.h"
#include "platform/core/log.h"
#include "platform/core/preference_store.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace sb {

class DelayedCalls;
class RoutineScheduler;
class FrameLists;
class WorldTestAccess;

// Engine parts that take part in the frame: physics, input, drawing.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void fixedStep(double gameStep) { (void)gameStep; }
    virtual void input() {}
    virtual void draw() {}
    virtual void endOfFrame() {}
};

struct WorldOptions {
    std::uint64_t seed = 1;
    std::unique_ptr<PreferenceStore> prefs;  // in memory when not given
    std::unique_ptr<LinkOpener> links;       // recording when not given
};

class World {
public:
    static constexpr double kFixedStep = 1.0 / 120.0;
    static constexpr int kMaxFixedStepsPerFrame = 8;

    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;

    // The world that game code running now belongs to; lives as long as that world. Null
    // (currentOrNull) when none is.
    static World& current();
    static World* currentOrNull();
    // Also makes the calling thread the main thread (frames keep the world current alone).
    void makeCurrent();

    // --- frames
    void frame(double realStep);
    // Runs frames of a fixed real step until that much real time has passed.
    void advance(double realSeconds, double realStep = 1.0 / 60.0);
    void frames(int count, double realStep = 1.0 / 60.0);

    const Clock& clock() const { return clock_; }
    double timeScale() const { return clock_.timeScale(); }
    void setTimeScale(double s) { clock_.setTimeScale(s); }
    double gameDelta() const { return clock_.gameDelta(); }
    double realDeltaTime() const { return clock_.realDelta(); }
    double gameTime() const { return clock_.gameTime(); }
    double realTime() const { return clock_.realTime(); }
    std::uint64_t frameCount() const { return clock_.frame(); }
    // Fraction of a fixed step of game time not yet simulated: for drawing between steps.
    double fixedStepRemainder() const { return accumulator_ / kFixedStep; }
    // Inside a fixed step: whether it is the frame's last (true outside the frame's steps, as
    // for a step run on its own). For work a frame needs once its steps are done.
    bool lastFixedStepOfFrame() const {
        return fixedStepsTaken_ < 0 || !fixedStepDue(std::max(0.0, accumulator_ - kFixedStep), fixedStepsTaken_ + 1);
    }
    // The clocks between frames, and a world's clocks set to such a reading: a replay that
    // joined a running game starts a fresh world where the recorded one stood.
    ClockReading clockReading() const { return {clock_.realTime(), clock_.gameTime(), clock_.timeScale(), accumulator_, clock_.frame()}; }
    void resumeClocksAt(const ClockReading& reading) {
        clock_.resumeAt(reading);
        accumulator_ = std::max(0.0, reading.fixedStepDebt);
    }

    // --- objects
    // A new object in the running scene (or under a parent, in the parent's scene). The
    // object stays valid until it is destroyed at the end of a frame, or its scene unloads.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Takes effect at the end of the frame; the object or component gets no calls from now on.
    void destroy(SceneObject& object);
    void destroy(Component& component);
    // Clones a template's hierarchy under a parent, keeping its local placement; references
    // that point inside the template point inside the clone. Valid as createObject's result.
    SceneObject& cloneObject(const SceneObject& templateObject, SceneObject* parent = nullptr);
    void keepAcrossLoads(SceneObject& object);

    // Live, active objects of the loaded scenes, exact string comparison; null or empty when
    // none matches. Every pointer the finds return is valid until its object is destroyed at
    // the end of a frame (or its scene unloads): use it now, hold an ObjectRef to keep it.
    SceneObject* findTagged(std::string_view tag) const;
    std::vector<SceneObject*> findAllTagged(std::string_view tag) const;
    SceneObject* find(std::string_view name) const;
    // Every live object of the loaded scenes, active or not, in creation order.
    std::vector<SceneObject*> allObjects() const;
    // The first component of that type on a live object (active ones unless asked): valid
    // until it or its object is destroyed at the end of a frame; hold a Ref<T> to keep it.
    template <class T>
    T* findFirst(bool includeInactive = false) const {
        for (SceneObject* o : allObjects()) {
            if (!includeInactive && !o->liveInScene()) continue;
            if (T* t = o->findComponent<T>()) return t;
        }
        return nullptr;
    }

    // --- scenes (the director lives as long as the world)
    SceneDirector& scenes() { return scenes_; }
    const SceneDirector& scenes() const { return scenes_; }

    // --- services every part of the game reaches; each lives as long as the world
    PreferenceStore& prefs() { return *prefs_; }
    void replacePrefs(std::unique_ptr<PreferenceStore> store) { prefs_ = std::move(store); }
    Random& random() { return random_; }
    LinkOpener& links() { return *links_; }
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Platform services by type: ads, remote configuration, review, toasts and the like.
    // service<T>() is null when the run has none; the service lives as long as the world (or
    // until another is provided for the type), so keep the world, not the pointer.
    template <class T>
    void provide(std::shared_ptr<T> service) {
        services_[std::type_index(typeid(T))] = std::move(service);
        ++servicesProvided_;
    }
    // Counts provide calls: a looked-up service stays the one to use while this is unchanged
    // (KeptService).
    std::uint64_t servicesProvided() const { return servicesProvided_; }
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : std::any_cast<const std::shared_ptr<T>&>(it->second).get();
    }

    // Engine parts that take part in the frame (physics, task queues, the window's input and
    // drawing); each lives as long as the world. system<T>() is null when there is none.
    template <class T>
    T& addSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // --- for the engine's own parts that run code of their own inside a frame
    // While one lives, the world refuses changes to its objects, components and scenes: the
    // physics holds one while Box2D steps and runs its own callbacks.
    class ChangeFreeze {
    public:
        explicit ChangeFreeze(World& world) : world_(world) { ++world_.changeFreezes_; }
        ~ChangeFreeze() { --world_.changeFreezes_; }
        ChangeFreeze(const ChangeFreeze&) = delete;
        ChangeFreeze& operator=(const ChangeFreeze&) = delete;

    private:
        World& world_;
    };

    // The checks of the entry points that change the world: on the main thread, and not while
    // the physics is inside a Box2D step. `what` names the call in the failure message, which
    // points at the entry point that checked.
    void expectChangeAllowed(std::string_view what, std::source_location where = std::source_location::current()) const {
#if SB_ENGINE_CHECKS
        if (!onMainThread()) [[unlikely]]
            engineCheckFailed(where.file_name(), static_cast<int>(where.line()), "onMainThread()",
                              std::string(what) + " is for the main thread only");
        if (changesFrozen()) [[unlikely]]
            engineCheckFailed(where.file_name(), static_cast<int>(where.line()), "!changesFrozen()",
                              std::string(what) +
                                  " while Box2D is stepping: change the world from trigger and contact entries, "
                                  "which run after the step");
#else
        (void)what;
        (void)where;
#endif
    }

private:
    friend class Component;
    friend class SceneObject;
    friend class Scene;
    friend class SceneDirector;
    friend class WorldTestAccess;

    bool changesFrozen() const { return changeFreezes_ > 0; }

    // --- the engine's own parts
    DelayedCalls& delayedCalls() { return *delayedCalls_; }
    const DelayedCalls& delayedCalls() const { return *delayedCalls_; }
    RoutineScheduler& routines() { return *routines_; }
    FrameLists& frameLists() { return *lists_; }
    // Delivers wake and enable to everything active in a scene that has just gone live.
    void bringLive(Scene& scene);
    void unload(Scene& scene);
    void flushDestroys();
    // Moves an object and its descendants into another scene's keeping.
    void moveToScene(SceneObject& object, Scene& scene);
    Scene* sceneForNewObjects();
    void setCurrent();

    void destroyNow(SceneObject& object);
    static void markDestroying(SceneObject& object, FrameLists& lists);
    static void finalHooks(SceneObject& object);

    // The frame loop's own test for another fixed step.
    static bool fixedStepDue(double accumulator, int stepsTaken) {
        return accumulator + 1e-9 >= kFixedStep && stepsTaken < kMaxFixedStepsPerFrame;
    }

    Clock clock_;
    double accumulator_ = 0;
    int fixedStepsTaken_ = -1;  // in this frame, while its fixed steps run; -1 otherwise
    Random random_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<LinkOpener> links_;
    std::unique_ptr<DelayedCalls> delayedCalls_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<FrameLists> lists_;
    SceneDirector scenes_;
    std::vector<std::unique_ptr<FrameSystem>> systems_;
    std::unordered_map<std::type_index, std::any> services_;
    std::uint64_t servicesProvided_ = 0;
    std::vector<SceneObject*> pendingObjectDestroys_;
    std::vector<Component*> pendingComponentDestroys_;
    bool quitRequested_ = false;
    int changeFreezes_ = 0;
};

// A service of one world looked up again only after a provide: for code that reads one every
// step, where the lookup by type would cost more than the use. Main thread, as the world.
template <class T>
class KeptService {
public:
    T* get(const World& world) {
        if (seenProvided_ != world.servicesProvided() + 1) {
            kept_ = world.service<T>();
            seenProvided_ = world.servicesProvided() + 1;  // 0: never looked up
        }
        return kept_;
    }

private:
    T* kept_ = nullptr;
    std::uint64_t seenProvided_ = 0;
};

// For tests and benchmarks that look at or drive the engine's own parts alone; game code has
// no use for it.
class WorldTestAccess {
public:
    static RoutineScheduler& routines(World& world) { return *world.routines_; }
    static DelayedCalls& delayedCalls(World& world) { return *world.delayedCalls_; }
};

}  // namespace sb
