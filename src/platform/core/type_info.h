#pragma once
// One declaration per component type of its fields, static fields and named operations.
// Scene loading, cloning, button bindings, delayed calls and the script driver all read it.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sb {

class Component;
class SceneObject;
class TypeInfo;
class World;

// Raised by a field type when a value does not fit it; the loader adds file, object and field.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class AssetKind { Sprite, SoundClip };

// What reading a field value needs from whoever is loading it.
class FieldReader {
public:
    virtual ~FieldReader() = default;
    // The object with this scene id, or null when none has it.
    virtual SceneObject* object(std::string_view id) = 0;
    virtual float clipLength(std::string_view clipName) {
        (void)clipName;
        return 0;
    }
    // Throws FieldError when the content has no asset of that kind and name; readers
    // without a catalogue of the content accept every name.
    virtual void requireAsset(AssetKind kind, std::string_view name) {
        (void)kind;
        (void)name;
    }
};

// Maps template objects and components to their copies while cloning.
class CloneMap {
public:
    virtual ~CloneMap() = default;
    virtual SceneObject* map(SceneObject* original) const = 0;
    virtual Component* map(Component* original) const = 0;
};

class FieldType {
public:
    virtual ~FieldType() = default;
    virtual std::string name() const = 0;
    virtual void read(void* field, const nlohmann::json& value, FieldReader& reader) const = 0;
    virtual void copy(void* dst, const void* src, const CloneMap& map) const = 0;
    // How the value reads in a script expectation or a tool listing.
    virtual std::string text(const void* field) const = 0;

    // Lists expose their elements; other types have none.
    virtual const FieldType* element() const { return nullptr; }
    virtual std::size_t size(const void*) const { return 0; }
    virtual void* at(void*, std::size_t) const { return nullptr; }
    // The scene object a reference field points at (an object, or a component's object).
    virtual SceneObject* referencedObject(const void*) const { return nullptr; }
    // The component a component-reference field points at.
    virtual Component* referencedComponent(const void*) const { return nullptr; }
};

using OpArgument = std::variant<std::monostate, int, float, bool, std::string>;
enum class ArgKind { None, Int, Float, Bool, Text };
std::string_view argKindName(ArgKind kind);

struct FieldInfo {
    std::string name;
    const FieldType* type;
    std::function<void*(Component&)> address;
};

// A value the game keeps for as long as it runs, named after the type whose rules use it
// (tools and scripts read it as Type.field); where it lives in a world, found by `locate`.
struct StaticFieldInfo {
    std::string name;
    const FieldType* type;
    std::function<void*(World&)> locate;
};

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const OpArgument&)> call;
};

class TypeInfo {
public:
    std::string name;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::vector<FieldInfo> fields;
    std::vector<StaticFieldInfo> statics;
    std::vector<OperationInfo> operations;
    // Whether the type has its own per-frame or late step; the frame calls only those.
    bool steps = true;
    bool lateSteps = true;

    // By name, or null: type declarations live as long as the process.
    const FieldInfo* field(std::string_view n) const;
    const StaticFieldInfo* staticField(std::string_view n) const;
    const OperationInfo* operation(std::string_view n) const;
};

// Every type a scene file may name. Each subsystem adds its types from one function.
class TypeRegistry {
public:
    static TypeRegistry& global();
    void add(const TypeInfo& type);
    // By name, or null; registered types live as long as the process.
    const TypeInfo* find(std::string_view name) const;
    std::vector<const TypeInfo*> all() const;

private:
    std::vector<const TypeInfo*> types_;
};

}  // namespace sb

// Registers a component type of a program's own sources (a test's or a benchmark's probe)
// from a static initialiser. The game's layers are static libraries whose unreferenced files
// the linker drops: they list their types in their registerTypes instead.
#define SB_REGISTER_TYPE(Type) static const bool sb_registered_##Type = (::sb::TypeRegistry::global().add(::sb::typeOf<Type>()), true)
