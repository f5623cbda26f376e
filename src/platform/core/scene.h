#pragma once
// Scenes and the scene manager: a build list, immediate loads at the end of a frame, and
// held-back loads that prepare in the background and switch only when permitted.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/routine.h"
#include "platform/core/scene_object.h"

namespace sb {

class World;

class Scene {
public:
    Scene(World& world, std::string name, int buildIndex) : world_(world), name_(std::move(name)), buildIndex_(buildIndex) {}
    Scene(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    World& world() const { return world_; }
    // A scene is live once it is part of the running game; objects built into a scene that
    // is not live yet neither wake nor enable until it goes live.
    bool isLive() const { return live_; }

    // Objects of this scene: valid until destroyed at the end of a frame, or until the scene
    // unloads. The lists are snapshots (roots) or change as objects come and go (objects).
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Takes in objects built outside any scene (a scene file read on a worker thread),
    // parents and children together. They wake when the scene goes live, or at once if it is.
    void adopt(std::vector<std::unique_ptr<SceneObject>> objects);
    std::vector<SceneObject*> roots() const;
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    // Changes whenever an object or a component joins this scene or an object moves to another
    // (not when one is destroyed), and no two scenes of the process ever read the same: a list
    // gathered from the objects, in their order, holds every one it would gather again as long
    // as this reads as it did (those destroyed since read as gone).
    std::uint64_t additionMark() const { return additionMark_; }

private:
    friend class World;
    friend class SceneObject;
    friend class SceneDirector;

    World& world_;
    std::string name_;
    int buildIndex_;
    bool live_ = false;
    std::vector<std::unique_ptr<SceneObject>> objects_;  // every object of the scene, creation order
    std::uint64_t additionMark_ = nextAdditionMark();

    void noteAddition() { additionMark_ = nextAdditionMark(); }
    static std::uint64_t nextAdditionMark();
};

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void report(float fraction) = 0;  // 0 to 1 of the preparation
};

// The recipe of one scene. prepare() does the heavy reading and may run on a worker
// thread without touching the world; build() runs on the main thread and fills the scene.
class SceneBlueprint {
public:
    virtual ~SceneBlueprint() = default;
    virtual void prepare(ProgressSink& progress) { progress.report(1); }
    virtual void build(Scene& scene) = 0;
};

using SceneFactory = std::function<std::unique_ptr<SceneBlueprint>()>;

// The handle of a held-back load.
class SceneLoad final : public PendingWork {
public:
    bool finished() const override { return done_.load(); }
    // Stops at 0.9 until the switch is permitted; never goes backwards.
    float progress() const override { return progress_.load(); }
    void permitSwitch(bool permit = true) { permitted_ = permit; }
    bool switchPermitted() const { return permitted_; }
    const std::string& sceneName() const { return sceneName_; }

private:
    friend class SceneDirector;
    std::string sceneName_;
    int buildIndex_ = -1;
    std::atomic<float> progress_{0};
    std::atomic<bool> done_{false};
    bool permitted_ = false;
};

class SceneDirector {
public:
    explicit SceneDirector(World& world) : world_(world) {}

    // Registers a scene under a name; it joins the build list in the order of registration.
    void add(std::string name, SceneFactory factory);
    void add(std::string name, std::function<void(Scene&)> builder);
    int buildIndexOf(std::string_view name) const;  // -1 when unknown; letter case ignored
    std::string nameAt(int buildIndex) const;
    std::size_t sceneCount() const { return entries_.size(); }

    // Replaces the running scene at the end of this frame. Unknown names log an error.
    bool load(std::string_view name);
    bool load(int buildIndex);
    void reloadActive();
    // Starts preparing the scene at the end of this frame; switches when permitted.
    std::shared_ptr<SceneLoad> loadHeldBack(std::string_view name);

    // The running scene (null before the first load) is valid until the next load takes
    // effect at the end of a frame; the scene of objects kept across loads lives as long as
    // the world.
    Scene* active() const { return active_.get(); }
    Scene& persistent() const { return *persistent_; }
    std::string activeName() const { return active_ ? active_->name() : std::string(); }
    int activeBuildIndex() const { return active_ ? active_->buildIndex() : -1; }

    // Whether held-back loads prepare on a worker thread (windowed game) or inline at the end
    // of a frame (headless runs, where every run must repeat frame for frame).
    void setBackgroundPreparation(bool on) { background_ = on; }

    bool hasPendingLoad() const { return pendingIndex_ >= 0 || !heldBack_.empty(); }

    // Why the last scene asked for was refused (its build or preparation failed, the error
    // line's text), or empty when it came or is still to come. A new load clears it.
    const std::string& lastRefusal() const { return lastRefusal_; }

private:
    friend class World;
    struct Entry {
        std::string name;
        SceneFactory factory;
    };
    struct HeldBack;

    void createPersistent();
    void endOfFrame();  // called by World after destroys are flushed
    // False when the scene could not be built (the running scene stays).
    bool switchTo(int buildIndex, std::unique_ptr<SceneBlueprint> blueprint);

    World& world_;
    std::vector<Entry> entries_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    int pendingIndex_ = -1;
    std::vector<std::shared_ptr<HeldBack>> heldBack_;
    bool background_ = false;
    std::string lastRefusal_;
};

}  // namespace sb
