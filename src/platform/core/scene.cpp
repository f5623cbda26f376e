/*
 * Builds scenes and swaps the running one. Requests made during a frame only record what is
 * wanted: an index for an immediate load, a HeldBack entry for a prepared one. endOfFrame then
 * acts on them, and both routes meet in switchTo, which fills a scene that is not yet live,
 * unloads the old one and brings the new one live. With background preparation on, a worker thread
 * runs only the blueprint's prepare(), and it reports back through the atomics in HeldBack.
 */
#include "platform/core/scene.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace sb {

// The counter is shared by the whole process and incremented atomically, so no value is handed out
// twice, even to scenes built at the same time on different threads.
std::uint64_t Scene::nextAdditionMark() {
    static std::atomic<std::uint64_t> marks{0};  // scenes are built on worker threads too
    return ++marks;
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    world_.expectChangeAllowed("Scene::createObject");
    auto object = std::make_unique<SceneObject>(std::move(name));
    SceneObject& ref = *object;
    ref.scene_ = this;
    objects_.push_back(std::move(object));
    noteAddition();
    if (parent) ref.transform().setParent(parent, false);
    return ref;
}

void Scene::adopt(std::vector<std::unique_ptr<SceneObject>> objects) {
    objects_.reserve(objects_.size() + objects.size());
    // Roots are gathered before anything activates, so the loop below does not depend on objects_
    // staying unchanged while activation runs.
    std::vector<SceneObject*> roots;
    for (auto& o : objects) {
        o->scene_ = this;
        if (!o->parent()) roots.push_back(o.get());
        objects_.push_back(std::move(o));
    }
    noteAddition();
    // In a scene that is not live the objects just wait; switchTo wakes them later through
    // bringLive.
    if (!live_) return;
    world_.setCurrent();
    for (SceneObject* r : roots)
        if (r->isAlive()) r->refreshActivation();
}

std::vector<SceneObject*> Scene::roots() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (!o->parent() && !o->isBeingDestroyed()) out.push_back(o.get());
    return out;
}

namespace {

// Sizes are compared first because this form of std::equal assumes the second range is at least as
// long as the first. The casts matter because std::tolower is undefined for negative char values.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

class BuilderBlueprint final : public SceneBlueprint {
public:
    explicit BuilderBlueprint(std::function<void(Scene&)> b) : builder_(std::move(b)) {}
    void build(Scene& scene) override { builder_(scene); }

private:
    std::function<void(Scene&)> builder_;
};

}  // namespace

struct SceneDirector::HeldBack : ProgressSink {
    std::shared_ptr<SceneLoad> load;
    std::unique_ptr<SceneBlueprint> blueprint;
    std::atomic<float> prepared{0};
    std::atomic<bool> ready{false};
    std::atomic<bool> failed{false};
    std::string error;
    std::thread worker;
    bool begun = false;

    void report(float fraction) override {
        float f = std::clamp(fraction, 0.0f, 1.0f);
        if (f > prepared.load()) prepared.store(f);
    }
    // Runs on the worker or inline. A std::exception becomes a stored message, since one leaving a
    // thread's function would end the process. ready is set last, on failure too: error is a plain
    // string, and endOfFrame may read it only after seeing ready.
    void prepare() {
        try {
            blueprint->prepare(*this);
            report(1);
        } catch (const std::exception& e) {
            error = e.what();
            failed.store(true);
        }
        ready.store(true);
    }
    // The worker uses this object through a raw pointer, and destroying a joinable std::thread
    // terminates the process, so destruction waits until preparation has ended.
    ~HeldBack() override {
        if (worker.joinable()) worker.join();
    }
};

// Registering a known name again replaces only its factory, so build indices stay stable: "Menu"
// at 0 followed by "menu" leaves one entry, still at 0 and still spelled "Menu".
void SceneDirector::add(std::string name, SceneFactory factory) {
    int existing = buildIndexOf(name);
    if (existing >= 0) {
        entries_[static_cast<std::size_t>(existing)].factory = std::move(factory);
        return;
    }
    entries_.push_back({std::move(name), std::move(factory)});
}

void SceneDirector::add(std::string name, std::function<void(Scene&)> builder) {
    add(std::move(name), SceneFactory([builder] { return std::make_unique<BuilderBlueprint>(builder); }));
}

int SceneDirector::buildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (sameName(entries_[i].name, name)) return static_cast<int>(i);
    return -1;
}

std::string SceneDirector::nameAt(int buildIndex) const {
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= entries_.size()) return {};
    return entries_[static_cast<std::size_t>(buildIndex)].name;
}

bool SceneDirector::load(std::string_view name) {
    world_.expectChangeAllowed("SceneDirector::load");
    int index = buildIndexOf(name);
    if (index < 0) {
        Log::error("Scene '" + std::string(name) + "' is not in the build list");
        return false;
    }
    return load(index);
}

bool SceneDirector::load(int buildIndex) {
    world_.expectChangeAllowed("SceneDirector::load");
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= entries_.size()) {
        Log::error("No scene at build index " + std::to_string(buildIndex));
        return false;
    }
    // Only the latest accepted request of a frame counts: load(1) then load(2) switches to 2. A
    // refused index returns above and leaves an earlier request standing.
    pendingIndex_ = buildIndex;
    lastRefusal_.clear();
    return true;
}

void SceneDirector::reloadActive() {
    world_.expectChangeAllowed("SceneDirector::reloadActive");
    if (active_) load(active_->buildIndex());
}

std::shared_ptr<SceneLoad> SceneDirector::loadHeldBack(std::string_view name) {
    world_.expectChangeAllowed("SceneDirector::loadHeldBack");
    auto load = std::make_shared<SceneLoad>();
    load->sceneName_ = std::string(name);
    load->buildIndex_ = buildIndexOf(name);
    if (load->buildIndex_ < 0) {
        Log::error("Scene '" + std::string(name) + "' is not in the build list");
        return load;  // stays at 0 and never completes, as a load of nothing would
    }
    auto held = std::make_shared<HeldBack>();
    held->load = load;
    heldBack_.push_back(held);
    lastRefusal_.clear();
    return load;
}

void SceneDirector::createPersistent() {
    persistent_ = std::make_unique<Scene>(world_, "Persistent", -1);
    persistent_->live_ = true;
}

bool SceneDirector::switchTo(int buildIndex, std::unique_ptr<SceneBlueprint> blueprint) {
    const Entry& entry = entries_[static_cast<std::size_t>(buildIndex)];
    auto next = std::make_unique<Scene>(world_, entry.name, buildIndex);
    try {
        // A missing blueprint takes the same refusal path as a failed build.
        if (!blueprint) throw std::runtime_error("no blueprint");
        blueprint->build(*next);
    } catch (const std::exception& e) {
        // The running scene stays: the game never starts half a scene.
        lastRefusal_ = "Scene '" + entry.name + "' could not be built: " + e.what();
        Log::error(lastRefusal_);
        return false;
    }
    // The old scene is touched only once the new one is completely built, so both exist in memory
    // for a while.
    if (active_) {
        world_.unload(*active_);
        active_.reset();
    }
    active_ = std::move(next);
    active_->live_ = true;
    world_.bringLive(*active_);
    return true;
}

void SceneDirector::endOfFrame() {
    if (pendingIndex_ >= 0) {
        int index = pendingIndex_;
        // Cleared before switching, so a load requested while the new scene builds or wakes is
        // kept for the next call.
        pendingIndex_ = -1;
        switchTo(index, entries_[static_cast<std::size_t>(index)].factory());
    }
    // Iterates over a copy, because entries are erased from heldBack_ below and scene code run by
    // a switch may add more. The copy also keeps each entry alive until the loop ends; additions
    // wait for the next call.
    auto pending = heldBack_;
    for (auto& held : pending) {
        SceneLoad& load = *held->load;
        if (!held->begun) {
            held->begun = true;
            held->blueprint = entries_[static_cast<std::size_t>(load.buildIndex_)].factory();
            if (background_)
                held->worker = std::thread([h = held.get()] { h->prepare(); });
            else
                held->prepare();
        }
        // Preparation fills the first nine tenths: half prepared shows 0.45, fully prepared 0.9.
        // The rest comes only with a successful switch.
        float shown = std::min(0.9f, 0.9f * held->prepared.load());
        if (shown > load.progress_.load()) load.progress_.store(shown);
        // Inline preparation is already ready here, so a permitted load can switch in the same
        // call that began it.
        if (!held->ready.load()) continue;
        if (held->failed.load()) {
            lastRefusal_ = "Scene '" + load.sceneName_ + "' could not be prepared: " + held->error;
            Log::error(lastRefusal_);
            std::erase(heldBack_, held);
            continue;
        }
        // A prepared load without permission stays in heldBack_ and is looked at again on each
        // call.
        if (!load.permitted_) continue;
        if (held->worker.joinable()) held->worker.join();
        // A load that could not be built stays unfinished, as one that could not be
        // prepared does: nothing waiting on it goes on as if the scene had come.
        if (switchTo(load.buildIndex_, std::move(held->blueprint))) {
            load.progress_.store(1.0f);
            load.done_.store(true);
        }
        std::erase(heldBack_, held);
    }
}

}  // namespace sb
