#pragma once
// A scene object: name, tag, active flag, transform and components.
//
// Every pointer and reference below (parent, children, components, the finds) is valid until
// its object or component is destroyed at the end of a frame, or its scene unloads: use it
// within the frame, or hold an ObjectRef / Ref<T>, which reads as absent once it is gone.
// Main thread only, like the world.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"

namespace sb {

class Scene;
class World;

class SceneObject : public Tracked {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool hasTag(std::string_view t) const { return tag_ == t; }

    bool switchedOn() const { return switchedOn_; }
    bool liveInScene() const { return liveInScene_; }
    void setSwitchedOn(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    // Null for a root; valid while this object is (a parent outlives its children).
    SceneObject* parent() const { return transform_.parent(); }

    // The scene keeping this object (null while detached, being built off the main thread),
    // and its world: valid as long as this object.
    Scene* scene() const { return scene_; }
    World* world() const;
    bool isBeingDestroyed() const { return destroying_; }

    // Adding a component to an object in play wakes and enables it at once. The component
    // lives until it or this object is destroyed.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        return static_cast<T&>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& addComponent(std::unique_ptr<Component> component);

    // Components in the order they were added, those being destroyed included; the list
    // changes when a component is added or removed, so copy it to iterate across calls.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The first component of type T (null when none), or all of them; valid until it or this
    // object is destroyed at the end of a frame. Hold a Ref<T> to keep one across frames.
    template <class T>
    T* findComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isBeingDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isBeingDestroyed()) out.push_back(t);
        return out;
    }
    // Depth first, this object included; inactive objects only when asked. Valid as
    // findComponent's results.
    template <class T>
    T* findComponentBelow(bool includeInactive = false) const {
        T* found = nullptr;
        walkBelow(includeInactive, [&](const SceneObject& o) { return (found = o.findComponent<T>()) != nullptr; });
        return found;
    }
    template <class T>
    std::vector<T*> findComponentsBelow(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }

    // A direct child by exact name, or a path of names separated by '/'; null when none. The
    // child (or the one at an index, null past the end) is valid until it is destroyed at the
    // end of a frame; hold an ObjectRef to keep it across frames.
    SceneObject* findChild(std::string_view nameOrPath) const;
    SceneObject* child(std::size_t index) const { return transform_.child(index); }
    std::size_t childCount() const { return transform_.childCount(); }

private:
    friend class Scene;
    friend class World;
    friend class Transform;
    friend class Component;

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        walkBelow(includeInactive, [&](const SceneObject& o) {
            for (auto& c : o.components_)
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isBeingDestroyed()) out.push_back(t);
            return false;
        });
    }
    // Depth first from this object, each before its children, skipping inactive subtrees unless
    // asked, until `visit` says stop; on a stack of its own, however deep the hierarchy.
    template <class F>
    void walkBelow(bool includeInactive, F&& visit) const {
        std::vector<const SceneObject*> stack{this};
        while (!stack.empty()) {
            const SceneObject* o = stack.back();
            stack.pop_back();
            if (!includeInactive && !o->liveInScene_) continue;
            if (visit(*o)) return;
            const auto& children = o->transform_.children();
            stack.insert(stack.end(), children.rbegin(), children.rend());
        }
    }
    // Recomputes liveInScene below a change and delivers wake, enable and disable.
    void refreshActivation();
    // This object's part of it; None when its state did not change (nothing below changes then).
    enum class Change { None, Activated, Deactivated };
    Change refreshOwnActivation();
    bool parentActive() const;
    void onParentChanged();
    void deliverEnable(Component& c);
    void deliverDisable(Component& c);

    std::string name_;
    std::string tag_ = "";
    bool switchedOn_ = true;
    bool liveInScene_ = false;  // false until its scene goes live
    bool destroying_ = false;
    bool droppedNow_ = false;  // World::destroyNow's mark for the objects it drops
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
};

using ObjectRef = Ref<SceneObject>;

template <class T>
T* Component::findComponent() const {
    return object_->findComponent<T>();
}

template <class C>
requires std::is_base_of_v<Component, C> C* FieldCodec<Ref<C>>::firstOf(SceneObject& obj) { return obj.findComponent<C>(); }

}  // namespace sb
