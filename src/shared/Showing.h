#pragma once
// Showing and hiding what a scene may have left unset: an unset reference is skipped, never
// dereferenced. One set of helpers for every game folder.

#include <string>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

namespace game {

// Switches an object on or off.
inline void show(sb::SceneObject* object, bool on) {
    if (object) object->setSwitchedOn(on);
}
inline void show(const sb::ObjectRef& object, bool on) { show(object.get(), on); }

// Shows or hides a picture by its image; its object stays as it is.
inline void showImage(const sb::Ref<sb::Image>& image, bool on) {
    if (sb::Image* i = image.get()) i->setEnabled(on);
}

// Switches on or off the object a component sits on.
template <class C>
void showObjectOf(const sb::Ref<C>& component, bool on) {
    if (C* c = component.get()) c->object().setSwitchedOn(on);
}

// The button on a button object.
inline void setInteractable(const sb::ObjectRef& object, bool interactable) {
    if (sb::SceneObject* o = object.get())
        if (auto* b = o->findComponent<sb::Button>()) b->interactable = interactable;
}

inline void setText(const sb::Ref<sb::Text>& text, std::string value) {
    if (sb::Text* t = text.get()) t->setText(std::move(value));
}

}  // namespace game
