#pragma once
// Small steps the front-end behaviours take on scene objects the scene may have left unset:
// an unset reference is skipped, never dereferenced.

#include <string>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

namespace frontend {

inline void setShown(const sb::ObjectRef& object, bool shown) {
    if (sb::SceneObject* o = object.get()) o->setSwitchedOn(shown);
}

// The button on a button object.
inline void setInteractable(const sb::ObjectRef& object, bool interactable) {
    if (sb::SceneObject* o = object.get())
        if (auto* b = o->findComponent<sb::Button>()) b->interactable = interactable;
}

inline void setText(const sb::Ref<sb::Text>& text, std::string value) {
    if (sb::Text* t = text.get()) t->setText(std::move(value));
}

}  // namespace frontend
