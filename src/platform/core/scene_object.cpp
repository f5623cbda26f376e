#include "platform/core/scene_object.h"

#include <algorithm>

#include "platform/core/frame_lists.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"

namespace sb {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
    for (auto& c : components_) c->object_ = nullptr;
}

World* SceneObject::world() const { return scene_ ? &scene_->world() : nullptr; }

bool SceneObject::parentActive() const {
    SceneObject* p = transform_.parent();
    return !p || p->liveInScene_;
}

void SceneObject::setSwitchedOn(bool active) {
    // Detached objects (a scene file read on a worker) are nobody else's yet.
    if (scene_) scene_->world().expectChangeAllowed("SceneObject::setSwitchedOn");
    if (switchedOn_ == active) return;
    switchedOn_ = active;
    refreshActivation();
}

void SceneObject::deliverEnable(Component& c) {
    c.enableDelivered_ = true;
    c.onEnable();
    if (!c.enableDelivered_ || c.destroying_) return;  // disabled again from its own hook
    World& w = scene_->world();
    if (!c.started_) {
        if (!c.startQueued_) {
            c.startQueued_ = true;
            w.frameLists().queueStart(c, w.frameCount());
        }
    } else {
        w.frameLists().addStepper(c);
    }
}

void SceneObject::deliverDisable(Component& c) {
    c.enableDelivered_ = false;
    scene_->world().frameLists().removeStepper(c);
    c.onDisable();
}

SceneObject::Change SceneObject::refreshOwnActivation() {
    bool should = !destroying_ && switchedOn_ && parentActive() && scene_ && scene_->isLive();
    if (should == liveInScene_) return Change::None;
    liveInScene_ = should;
    if (should) {
        // Index loops: a hook may add components or children.
        for (std::size_t i = 0; i < components_.size() && liveInScene_; ++i) {
            Component& c = *components_[i];
            if (c.destroying_) continue;
            if (!c.woken_) {
                c.woken_ = true;
                c.onWake();
            }
            if (liveInScene_ && c.enabled_ && !c.enableDelivered_ && !c.destroying_) deliverEnable(c);
        }
    } else {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            c.leavePlay();  // its routines end with the deactivation
            if (c.enableDelivered_) deliverDisable(c);
        }
    }
    return should ? Change::Activated : Change::Deactivated;
}

void SceneObject::refreshActivation() {
    // Depth first, an object's own components before its children, as a recursion would go,
    // but on a stack of our own: a hierarchy may be as deep as a scene file makes it. Children
    // are visited by index, so a hook may add some; an object that a hook switched off again
    // on its way up stops handing activation down.
    struct Visit {
        SceneObject* object;
        std::size_t next;
        bool activating;
    };
    Change own = refreshOwnActivation();
    if (own == Change::None) return;
    std::vector<Visit> path{{this, 0, own == Change::Activated}};
    while (!path.empty()) {
        Visit& at = path.back();
        const auto& children = at.object->transform_.children();
        bool more = at.next < children.size() && (!at.activating || at.object->liveInScene_);
        if (!more) {
            path.pop_back();
            continue;
        }
        SceneObject* child = children[at.next++];
        if (Change c = child->refreshOwnActivation(); c != Change::None) path.push_back({child, 0, c == Change::Activated});
    }
}

Component& SceneObject::addComponent(std::unique_ptr<Component> component) {
    if (scene_) scene_->world().expectChangeAllowed("SceneObject::addComponent");
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    if (scene_) scene_->noteAddition();
    if (liveInScene_) {
        c.woken_ = true;
        c.onWake();
        if (liveInScene_ && c.enabled_ && !c.enableDelivered_ && !c.destroying_) deliverEnable(c);
    }
    return c;
}

SceneObject* SceneObject::findChild(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (SceneObject* c : at->transform_.children())
            if (!c->destroying_ && c->name_ == part) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at == this ? nullptr : at);
}

void SceneObject::onParentChanged() {
    SceneObject* p = transform_.parent();
    if (p && p->scene_ != scene_ && scene_ && p->scene_) scene_->world().moveToScene(*this, *p->scene_);
    refreshActivation();
}

}  // namespace sb
