#pragma once
// Object selectors of scripts: the word that picks a scene object (and maybe a component).
//   tag:Name         the live, active object with that tag
//   name:Name        the object with that name (a live, active one first)
//   path:Root/A/B    a child by its path under a root object of that name
//   Type             the first enabled behaviour of that type on an active object
//   Type.field       the object (or component) that behaviour's reference field points at
//   Type.field[3]    the same through element 3 of a list of references

#include <optional>
#include <string>

#include "platform/core/engine.h"

namespace app::script {

struct Found {
    sb::SceneObject* object = nullptr;
    sb::Component* component = nullptr;  // when the script named a behaviour or a component field

    // The component itself when it is a T, else the first T on the object.
    template <class T>
    T* get() const {
        if (auto* t = dynamic_cast<T*>(component)) return t;
        return object ? object->findComponent<T>() : nullptr;
    }
};

// What is wrong with how a selector is written, or empty when it is well formed.
std::string selectorProblem(const std::string& selector);

// Nothing found reads as nullopt; a malformed selector, or a field the behaviour does not
// have, throws std::invalid_argument.
std::optional<Found> resolveSelector(sb::World& world, const std::string& selector);

// The first enabled behaviour of a type on an object active in the hierarchy.
sb::Component* firstBehaviour(sb::World& world, const std::string& typeName);

// A field of a behaviour by name, with its address.
struct FieldAt {
    const sb::FieldType* type = nullptr;
    void* address = nullptr;
};
std::optional<FieldAt> fieldOf(sb::Component& c, const std::string& name);
// "list[3]" -> "list", 3; no index -> -1. Throws std::invalid_argument when malformed.
std::pair<std::string, int> splitIndex(const std::string& field);

}  // namespace app::script
