#pragma once
// Object specs of scripts: Type, Type.field, Type.field[3], tag:Name, name:Name, path:A/B/C.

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

// Nothing found reads as nullopt; a malformed spec throws std::invalid_argument.
std::optional<Found> resolveSpec(sb::World& world, const std::string& spec);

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
