#pragma once
// The root objects a frame shows, in drawing order: those of the running scene, then those
// kept across loads (services that outlive scenes draw over them).

#include <vector>

#include "platform/core/world.h"

namespace app {

std::vector<sb::SceneObject*> drawnRoots(sb::World& world);

// Each live object of the tree under `root` in drawing order (parents before children, children
// in order, later ones on top), skipping what is switched off or going, with a stack of its
// own: a tree of any depth is walked in constant call depth.
template <class Visit>
void forEachLiveInDrawingOrder(sb::SceneObject& root, Visit visit) {
    std::vector<sb::SceneObject*> stack{&root};
    while (!stack.empty()) {
        sb::SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->liveInScene() || o->isBeingDestroyed()) continue;
        visit(*o);
        const auto& children = o->transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
}

}  // namespace app
