/*
 * Drives the game frame by frame and manages its objects from creation to removal. Destroying has
 * two phases: destroy() marks a subtree, takes it out of play and queues it; flushDestroys() later
 * runs the final hooks and frees the memory, so pointers held during the frame stay usable.
 * Objects are owned by the scene that lists them, and finding, moving and cloning work through
 * those lists. Hooks can call back into the world while it works, so queues are moved aside before
 * they are walked and the hook loops go by index.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/delayed_calls.h"
#include "platform/core/frame_lists.h"
#include "platform/core/routine_scheduler.h"

namespace sb {

namespace {
// Not an owner: the destructor below clears or restores it, so it does not outlast its world.
World* g_current = nullptr;
}

// `scenes_` receives a reference to a world whose later members, such as `systems_` and the
// destroy queues, are not built yet. The persistent scene is therefore created in the body, once
// everything exists.
World::World(WorldOptions options)
    : random_(options.seed),
      prefs_(options.prefs ? std::move(options.prefs) : std::make_unique<MemoryPreferenceStore>()),
      links_(options.links ? std::move(options.links) : std::make_unique<RecordingLinkOpener>()),
      delayedCalls_(std::make_unique<DelayedCalls>()),
      routines_(std::make_unique<RoutineScheduler>()),
      lists_(std::make_unique<FrameLists>()),
      scenes_(*this) {
    scenes_.createPersistent();
    makeCurrent();
}

World::~World() {
    World* previous = g_current;
    // Final hooks may ask for World::current() and must get the world being torn down, even if
    // another was current.
    g_current = this;
    // Held-back workers first, then every object, so no hook runs against a half-gone world.
    scenes_.heldBack_.clear();
    if (scenes_.active_) unload(*scenes_.active_);
    unload(*scenes_.persistent_);
    flushDestroys();
    // Unfinished routines are released while the lists, scenes and systems still stand, ahead of
    // the ordinary member destruction.
    routines_.reset();
    g_current = previous == this ? nullptr : previous;
}

// Requires a current world; where there may be none, currentOrNull is the call to use.
World& World::current() { return *g_current; }
World* World::currentOrNull() { return g_current; }
void World::makeCurrent() {
    recordMainThread();
    g_current = this;
}
// Leaves the recorded main thread alone, unlike makeCurrent, so running a frame cannot shift which
// thread the checks accept.
void World::setCurrent() { g_current = this; }

void World::frame(double realStep) {
    SB_EXPECT_MAIN_THREAD("World::frame");
    setCurrent();
    clock_.beginFrame(realStep);

    // Game time is banked and spent in whole steps. At 0.02 s a frame, two steps of 1/120 s run
    // and about 0.0033 s stays banked; the third frame has about 0.0267 s and runs three.
    accumulator_ += clock_.gameDelta();
    int steps = 0;
    while (fixedStepDue(accumulator_, steps)) {
        // Holds the number of steps finished before this one, from which lastFixedStepOfFrame
        // repeats the loop's own test for the next.
        fixedStepsTaken_ = steps;
        for (auto& s : systems_) s->fixedStep(kFixedStep);
        // fixedStepDue accepts a sum up to 1e-9 short of a step, so the difference can fall just
        // below zero.
        accumulator_ = std::max(0.0, accumulator_ - kFixedStep);
        ++steps;
    }
    fixedStepsTaken_ = -1;
    // After a frame that hit the cap, at most one step stays owed. With 0.1 s banked, 12 steps are
    // due, 8 run, and the remaining 0.033 s is cut to 1/120 s; otherwise slow frames would pile up
    // ever more steps.
    if (steps == kMaxFixedStepsPerFrame) accumulator_ = std::min(accumulator_, kFixedStep);

    for (auto& s : systems_) s->input();
    lists_->runStarts(clock_.frame());
    lists_->runSteps();
    // Delayed calls go by game time alone, so a time scale of 0 holds them back, while routines
    // are handed both clocks.
    delayedCalls_->runDue(clock_.gameTime());
    routines_->run(clock_.frame(), clock_.gameTime(), clock_.realTime());
    lists_->runLateSteps();
    for (auto& s : systems_) s->draw();

    // Comes after drawing, so whatever was destroyed during the frame is still in memory for every
    // phase above, and before the scenes' turn, so a load does not meet old pending destroys.
    flushDestroys();
    for (auto& s : systems_) s->endOfFrame();
    scenes_.endOfFrame();
}

void World::advance(double realSeconds, double realStep) {
    // Rounds to the nearest whole frame, because a quotient such as 59.9999999 would lose a frame
    // if truncated. 0.02 s at 1/60 s is 1.2 and runs one frame.
    int count = static_cast<int>(std::llround(realSeconds / realStep));
    frames(count, realStep);
}

void World::frames(int count, double realStep) {
    for (int i = 0; i < count; ++i) frame(realStep);
}

// Before any scene is active, new objects go to the persistent one.
Scene* World::sceneForNewObjects() { return scenes_.active_ ? scenes_.active_.get() : scenes_.persistent_.get(); }

SceneObject& World::createObject(std::string name, SceneObject* parent) {
    expectChangeAllowed("World::createObject");
    Scene* scene = parent && parent->scene() ? parent->scene() : sceneForNewObjects();
    SceneObject& o = scene->createObject(std::move(name), parent);
    o.refreshActivation();
    return o;
}

// Hierarchies are walked on stacks of their own, never by recursion: a scene file may nest
// objects as deep as it likes.

void World::markDestroying(SceneObject& root, FrameLists& lists) {
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject& o = *stack.back();
        stack.pop_back();
        o.destroying_ = true;
        for (auto& c : o.components()) {
            c->destroying_ = true;
            c->leavePlay();
            lists.removeStepper(*c);
        }
        const auto& children = o.transform().children();
        stack.insert(stack.end(), children.rbegin(), children.rend());  // first child next
    }
}

void World::destroy(SceneObject& object) {
    expectChangeAllowed("World::destroy");
    // Also covers an object inside a subtree already being destroyed, since marking reaches every
    // descendant. Nothing is queued twice.
    if (object.destroying_) return;
    markDestroying(object, *lists_);
    // Revoke after marking, so every reference to the subtree reads absent at once.
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->revokeHandle();
        for (auto& c : o->components()) c->revokeHandle();
        for (SceneObject* ch : o->transform().children()) stack.push_back(ch);
    }
    // Only queued: the memory and the place in the hierarchy remain until flushDestroys.
    pendingObjectDestroys_.push_back(&object);
}

void World::destroy(Component& component) {
    expectChangeAllowed("World::destroy");
    // True as well when the component's object is being destroyed; it then goes with the object.
    if (component.destroying_) return;
    component.destroying_ = true;
    component.leavePlay();
    lists_->removeStepper(component);
    component.revokeHandle();
    pendingComponentDestroys_.push_back(&component);
}

void World::finalHooks(SceneObject& root) {
    auto hooks = [](SceneObject& o) {
        // The size is read again each time round, because a hook may add a component and move the
        // vector's storage.
        for (std::size_t i = 0; i < o.components().size(); ++i) {
            Component& c = *o.components()[i];
            if (c.enableDelivered_) {
                // Cleared before the call, so a hook that leads back here cannot have onDisable
                // delivered a second time.
                c.enableDelivered_ = false;
                c.onDisable();
            }
            // A component that never woke has nothing to undo and gets no onDestroy.
            if (c.woken_) c.onDestroy();
        }
    };
    // An object's hooks, then its children's in order, by index: a hook may add children.
    std::vector<std::pair<SceneObject*, std::size_t>> path{{&root, 0}};
    hooks(root);
    while (!path.empty()) {
        // These refer into `path`, so advancing `next` is remembered for the return to this
        // object. The push_back below may move the storage, so neither may be used after it. For A
        // with children B and C, and D under B, the hooks run A, B, D, C.
        auto& [o, next] = path.back();
        if (next >= o->transform().children().size()) {
            path.pop_back();
            continue;
        }
        SceneObject* child = o->transform().children()[next++];
        hooks(*child);
        path.push_back({child, 0});
    }
}

namespace {
void collectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
    // `out` doubles as the queue: each object visited appends its children behind it. Starting at
    // `from` leaves earlier entries alone, and indexing survives the vector's growth.
    std::size_t from = out.size();
    out.push_back(&root);
    for (std::size_t i = from; i < out.size(); ++i) {
        const auto& children = out[i]->transform().children();
        out.insert(out.end(), children.begin(), children.end());
    }
}
}  // namespace

void World::destroyNow(SceneObject& object) {
    // Runs while the hierarchy is whole, and before the subtree is collected, so children added by
    // a hook are dropped too.
    finalHooks(object);
    // Detach, then let the owning scene drop the subtree.
    object.transform_.leaveParent();
    std::vector<SceneObject*> doomed;
    collectSubtree(object, doomed);
    Scene* scene = object.scene();
    // Marked, so that one pass over the scene's list drops them (a scene of thousands of
    // objects unloads root by root).
    for (SceneObject* o : doomed) o->droppedNow_ = true;
    // The scene's list owns the objects, so this is where they are freed. Survivors keep their
    // order.
    std::erase_if(scene->objects_, [](const std::unique_ptr<SceneObject>& o) { return o->droppedNow_; });
}

void World::flushDestroys() {
    // Final hooks may destroy more; keep going until nothing is left.
    while (!pendingComponentDestroys_.empty() || !pendingObjectDestroys_.empty()) {
        // Hooks may queue more destroys, which would disturb a loop over the member itself. They
        // land in the emptied queue and are taken by the next round.
        auto components = std::move(pendingComponentDestroys_);
        pendingComponentDestroys_.clear();
        for (Component* c : components) {
            SceneObject* o = c->object_;
            if (!o || o->destroying_) continue;  // goes with its object
            if (c->enableDelivered_) {
                c->enableDelivered_ = false;
                c->onDisable();
            }
            if (c->woken_) c->onDestroy();
            auto& list = o->components_;
            // Frees the component, so `c` must not be touched afterwards.
            list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
        }
        auto objects = std::move(pendingObjectDestroys_);
        pendingObjectDestroys_.clear();
        for (SceneObject* o : objects) {
            // A child destroyed together with its parent goes with the parent.
            bool ancestorDoomed = false;
            // Destroying a child and then its parent queues both; freeing the child on its own
            // first would run its hooks ahead of the parent's. In the reverse order the child is
            // already marked and its own destroy does nothing.
            for (SceneObject* p = o->parent(); p; p = p->parent())
                if (std::find(objects.begin(), objects.end(), p) != objects.end()) ancestorDoomed = true;
            if (!ancestorDoomed) destroyNow(*o);
        }
    }
}

void World::bringLive(Scene& scene) {
    setCurrent();
    // Works on a copy, since waking a root may create or destroy others. One destroyed by an
    // earlier root is still in memory and is skipped by the isAlive test.
    auto roots = scene.roots();
    for (SceneObject* r : roots)
        if (r->isAlive()) r->refreshActivation();
}

void World::unload(Scene& scene) {
    for (SceneObject* r : scene.roots()) destroy(*r);
    // Flushes the whole queue, including destroys from elsewhere that were already waiting.
    flushDestroys();
    scene.live_ = false;
}

void World::moveToScene(SceneObject& object, Scene& target) {
    Scene* from = object.scene();
    if (!from || from == &target) return;
    std::vector<SceneObject*> subtree;
    collectSubtree(object, subtree);
    // Sorted by address only to allow the binary search below; the objects reach `target` in the
    // order the source list held them.
    std::sort(subtree.begin(), subtree.end());
    auto& src = from->objects_;
    from->noteAddition();  // what lists of either scene hold changes order
    target.noteAddition();
    for (auto it = src.begin(); it != src.end();) {
        if (std::binary_search(subtree.begin(), subtree.end(), it->get())) {
            (*it)->scene_ = &target;
            target.objects_.push_back(std::move(*it));
            it = src.erase(it);
        } else {
            ++it;
        }
    }
}

void World::keepAcrossLoads(SceneObject& object) {
    expectChangeAllowed("World::keepAcrossLoads");
    // Unloading a scene destroys its roots with all their children, so an object left under its
    // old parent would go too.
    if (object.parent()) object.transform().setParent(nullptr, true);
    moveToScene(object, *scenes_.persistent_);
}

// --- finding

namespace {
// Visits the active scene, then the persistent one, skipping objects being destroyed. The callback
// returns true to stop the walk, so the single finds prefer a match in the active scene.
template <class F>
void forEachLive(const SceneDirector& scenes, F&& f) {
    for (Scene* s : {scenes.active(), &scenes.persistent()}) {
        if (!s) continue;
        for (auto& o : s->objects())
            if (!o->isBeingDestroyed() && f(*o)) return;
    }
}
}  // namespace

SceneObject* World::findTagged(std::string_view tag) const {
    SB_EXPECT_MAIN_THREAD("World::findTagged");
    SceneObject* found = nullptr;
    forEachLive(scenes_, [&](SceneObject& o) {
        if (o.liveInScene() && o.tag() == tag) found = &o;
        return found != nullptr;
    });
    return found;
}

std::vector<SceneObject*> World::findAllTagged(std::string_view tag) const {
    SB_EXPECT_MAIN_THREAD("World::findAllTagged");
    std::vector<SceneObject*> out;
    forEachLive(scenes_, [&](SceneObject& o) {
        if (o.liveInScene() && o.tag() == tag) out.push_back(&o);
        return false;
    });
    return out;
}

SceneObject* World::find(std::string_view name) const {
    SB_EXPECT_MAIN_THREAD("World::find");
    SceneObject* found = nullptr;
    forEachLive(scenes_, [&](SceneObject& o) {
        if (o.liveInScene() && o.name() == name) found = &o;
        return found != nullptr;
    });
    return found;
}

// Unlike the finds by tag or name, this does not test liveInScene, so switched-off objects are
// included.
std::vector<SceneObject*> World::allObjects() const {
    SB_EXPECT_MAIN_THREAD("World::allObjects");
    std::vector<SceneObject*> out;
    forEachLive(scenes_, [&](SceneObject& o) {
        out.push_back(&o);
        return false;
    });
    return out;
}

// --- cloning

namespace {

// Remembers which copy stands for which original. A pointer it does not know is returned
// unchanged, so references leading out of the template go on pointing at the same outside object.
class CloneTable final : public CloneMap {
public:
    std::unordered_map<const SceneObject*, SceneObject*> objects;
    std::unordered_map<const Component*, Component*> components;
    SceneObject* map(SceneObject* o) const override {
        auto it = objects.find(o);
        return it == objects.end() ? o : it->second;
    }
    Component* map(Component* c) const override {
        auto it = components.find(c);
        return it == components.end() ? c : it->second;
    }
};

SceneObject& cloneOne(const SceneObject& src, Scene& scene, SceneObject* parent, CloneTable& table) {
    SceneObject& dst = scene.createObject(src.name(), nullptr);
    dst.setTag(src.tag());
    dst.setSwitchedOn(src.switchedOn());
    if (parent) dst.transform().setParent(parent, false);
    // The placement is local to the parent, so it is set after parenting.
    dst.transform().setLocalPosition(src.transform().localPosition());
    dst.transform().setLocalRotation(src.transform().localRotation());
    dst.transform().setLocalScale(src.transform().localScale());
    table.objects[&src] = &dst;
    for (auto& c : src.components()) {
        // A type without `create` cannot be instantiated, and a component on its way out is not
        // worth copying.
        if (c->isBeingDestroyed() || !c->type().create) continue;
        Component& copy = dst.addComponent(c->type().create());
        copy.setEnabled(c->enabled());
        table.components[c.get()] = &copy;
    }
    return dst;
}

// Each object, then its children in order, as the template holds them.
SceneObject& cloneStructure(const SceneObject& src, Scene& scene, CloneTable& table) {
    SceneObject& root = cloneOne(src, scene, nullptr, table);
    // Pairs a source object with the already cloned parent of its copy. Children are pushed last
    // to first, so the first is popped, and therefore created, first.
    std::vector<std::pair<const SceneObject*, SceneObject*>> stack;
    auto pushChildren = [&](const SceneObject& from, SceneObject& to) {
        const auto& children = from.transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (!(*it)->isBeingDestroyed()) stack.emplace_back(*it, &to);
    };
    pushChildren(src, root);
    while (!stack.empty()) {
        auto [from, parent] = stack.back();
        stack.pop_back();
        pushChildren(*from, cloneOne(*from, scene, parent, table));
    }
    return root;
}

}  // namespace

SceneObject& World::cloneObject(const SceneObject& templateObject, SceneObject* parent) {
    expectChangeAllowed("World::cloneObject");
    Scene* scene = parent && parent->scene() ? parent->scene() : sceneForNewObjects();
    CloneTable table;
    // Built detached and inactive, then filled in, then placed: nothing half-copied wakes.
    bool wasActive = templateObject.switchedOn();
    SceneObject& root = cloneStructure(templateObject, *scene, table);
    // Sets the flag directly; the switch that brings the clone to life is the setSwitchedOn call
    // at the end.
    root.switchedOn_ = false;
    for (auto& [src, dst] : table.components) {
        const TypeInfo& type = src->type();
        auto& from = const_cast<Component&>(*src);
        // A second pass, because a field may refer to an object cloned later than its owner. Only
        // with the table complete can every inner reference be redirected, and the table's
        // arbitrary order then does no harm.
        for (const FieldInfo& f : type.fields) f.type->copy(f.address(*dst), f.address(from), table);
    }
    if (parent) root.transform().setParent(parent, false);
    root.transform().setLocalPosition(templateObject.transform().localPosition());
    root.transform().setLocalRotation(templateObject.transform().localRotation());
    root.transform().setLocalScale(templateObject.transform().localScale());
    // Last, once fields, parent and placement are in place. A clone of a switched-off template
    // stays off.
    root.setSwitchedOn(wasActive);
    return root;
}

}  // namespace sb
