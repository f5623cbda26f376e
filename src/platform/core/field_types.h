/*
 * Gives component fields of many C++ types one runtime interface that reads them from JSON, copies
 * them and prints them as text. FieldCodec specialisations do the work for each type; FieldTypeOf
 * puts a codec behind the virtual FieldType calls, casting the untyped field pointer back to its
 * real type, and fieldType hands out a shared instance for each type. Lists call the codec of
 * their element, so they nest. A rejected value ends in a FieldError, to which each enclosing list
 * adds the position of the element.
 */
#pragma once
// Field types for every value a component may keep: numbers, texts, vectors, colours, enums,
// references to objects and components, assets, and lists of any of these.

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <fmt/format.h>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/type_info.h"
#include "platform/core/values.h"

namespace sb {

class SceneObject;
class Component;

// Enums name their values once: template<> struct EnumNames<E> { static constexpr std::array
// values = {std::pair{E::A, "A"}, ...}; };
template <class E>
struct EnumNames;

// The general template has no body, so a field of an unsupported type fails to compile. A
// specialisation supplies name, read, copy and text; object and component are optional, and
// FieldTypeOf detects them.
template <class T>
struct FieldCodec;

namespace detail {
std::string jsonKind(const nlohmann::json& v);
// A value as a message shows it: its JSON text, bytes that are no UTF-8 replaced (a value
// typed into a script may hold any), cut short after a line's worth.
std::string valueText(const nlohmann::json& v);
std::string formatFloat(double v);
// Since it never returns, the code after a failed kind check can rely on v having the right kind.
[[noreturn]] void wrongType(std::string_view expected, const nlohmann::json& v);
// A number that fits a float (finite, within its range) and an integer that fits 32 bits;
// anything else throws FieldError naming the value. `what` names the expected kind.
float finiteFloat(const nlohmann::json& v, std::string_view what = "a number");
int int32(const nlohmann::json& v, std::string_view what = "an integer");
// "@id" or "@id:Type" -> id and type name; throws FieldError otherwise.
std::pair<std::string, std::string> parseReference(const nlohmann::json& v);
SceneObject* resolveObject(FieldReader& reader, const std::string& id);
Component* findComponentByTypeName(SceneObject& object, std::string_view typeName);
std::string objectText(const SceneObject* object);
SceneObject* objectOf(const Component* c);
}  // namespace detail

template <>
struct FieldCodec<int> {
    static std::string name() { return "int"; }
    // The conversion throws before the assignment, so a rejected value leaves the field as it was.
    static void read(int& f, const nlohmann::json& v, FieldReader&) { f = detail::int32(v); }
    static void copy(int& d, const int& s, const CloneMap&) { d = s; }
    static std::string text(const int& f) { return std::to_string(f); }
};

template <>
struct FieldCodec<float> {
    static std::string name() { return "float"; }
    static void read(float& f, const nlohmann::json& v, FieldReader&) { f = detail::finiteFloat(v); }
    static void copy(float& d, const float& s, const CloneMap&) { d = s; }
    static std::string text(const float& f) { return detail::formatFloat(f); }
};

template <>
struct FieldCodec<bool> {
    static std::string name() { return "bool"; }
    static void read(bool& f, const nlohmann::json& v, FieldReader&) {
        // Numbers are not converted: 0 and 1 are rejected, and so is the text "true".
        if (!v.is_boolean()) detail::wrongType("true or false", v);
        f = v.get<bool>();
    }
    static void copy(bool& d, const bool& s, const CloneMap&) { d = s; }
    static std::string text(const bool& f) { return f ? "true" : "false"; }
};

template <>
struct FieldCodec<std::string> {
    static std::string name() { return "text"; }
    static void read(std::string& f, const nlohmann::json& v, FieldReader&) {
        if (!v.is_string()) detail::wrongType("a text", v);
        f = v.get<std::string>();
    }
    static void copy(std::string& d, const std::string& s, const CloneMap&) { d = s; }
    static std::string text(const std::string& f) { return f; }
};

template <int N>
struct VectorCodec {
    template <class V>
    static void read(V& f, const nlohmann::json& v) {
        // The length must match exactly: for a Vec3, both [1, 2] and [1, 2, 3, 4] are refused,
        // neither padded nor cut.
        if (!v.is_array() || v.size() != N) detail::wrongType(fmt::format("an array of {} numbers", N), v);
        for (int i = 0; i < N; ++i) {
            // An element that is no number is reported with the whole array, while a number that
            // does not fit a float is reported by finiteFloat on its own.
            if (!v[i].is_number()) detail::wrongType(fmt::format("an array of {} numbers", N), v);
            f[i] = detail::finiteFloat(v[i]);
        }
    }
    template <class V>
    static std::string text(const V& f) {
        std::string out;
        for (int i = 0; i < N; ++i) out += (i ? " " : "") + detail::formatFloat(f[i]);
        return out;
    }
};

template <>
struct FieldCodec<Vec2> {
    static std::string name() { return "vector2"; }
    static void read(Vec2& f, const nlohmann::json& v, FieldReader&) { VectorCodec<2>::read(f, v); }
    static void copy(Vec2& d, const Vec2& s, const CloneMap&) { d = s; }
    static std::string text(const Vec2& f) { return VectorCodec<2>::text(f); }
};

template <>
struct FieldCodec<Vec3> {
    static std::string name() { return "vector3"; }
    static void read(Vec3& f, const nlohmann::json& v, FieldReader&) { VectorCodec<3>::read(f, v); }
    static void copy(Vec3& d, const Vec3& s, const CloneMap&) { d = s; }
    static std::string text(const Vec3& f) { return VectorCodec<3>::text(f); }
};

template <>
struct FieldCodec<Color> {
    static std::string name() { return "colour"; }
    static void read(Color& f, const nlohmann::json& v, FieldReader&);
    static void copy(Color& d, const Color& s, const CloneMap&) { d = s; }
    static std::string text(const Color& f) { return VectorCodec<4>::text(std::array<float, 4>{f.r, f.g, f.b, f.a}); }
};

template <>
struct FieldCodec<Sprite> {
    static std::string name() { return "sprite"; }
    static void read(Sprite& f, const nlohmann::json& v, FieldReader& r) {
        // A null clears the field, and the reader is not asked for any asset.
        if (v.is_null()) {
            f = {};
            return;
        }
        if (!v.is_string()) detail::wrongType("a sprite name", v);
        // Asked before the name is stored, so a throw from here leaves the previous sprite in
        // place.
        r.requireAsset(AssetKind::Sprite, v.get_ref<const std::string&>());
        f.name = v.get<std::string>();
    }
    static void copy(Sprite& d, const Sprite& s, const CloneMap&) { d = s; }
    static std::string text(const Sprite& f) { return f.name; }
};

template <>
struct FieldCodec<SoundClip> {
    static std::string name() { return "audio clip"; }
    static void read(SoundClip& f, const nlohmann::json& v, FieldReader& r) {
        if (v.is_null()) {
            f = {};
            return;
        }
        if (!v.is_string()) detail::wrongType("an audio clip name", v);
        r.requireAsset(AssetKind::SoundClip, v.get_ref<const std::string&>());
        f.name = v.get<std::string>();
        // The length comes from the reader by clip name, not from the JSON, so it has to be
        // refreshed whenever the name is read.
        f.length = r.clipLength(f.name);
    }
    static void copy(SoundClip& d, const SoundClip& s, const CloneMap&) { d = s; }
    static std::string text(const SoundClip& f) { return f.name; }
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    static std::string name() { return "enum"; }
    static void read(E& f, const nlohmann::json& v, FieldReader&) {
        if (v.is_string()) {
            for (auto& [value, label] : EnumNames<E>::values) {
                // Labels match exactly, case included. With labels A and B, the value "a" throws
                // and the message ends in "(one of A, B)".
                if (v.get<std::string>() == label) {
                    f = value;
                    return;
                }
            }
            std::string known;
            for (auto& [value, label] : EnumNames<E>::values) known += (known.empty() ? "" : ", ") + std::string(label);
            throw FieldError(fmt::format("unknown value \"{}\" (one of {})", v.get<std::string>(), known));
        }
        // An integer is taken without a look at the labels; text() prints a value that has no
        // label as its number.
        if (v.is_number_integer()) {
            f = static_cast<E>(detail::int32(v));
            return;
        }
        detail::wrongType("an enum name", v);
    }
    static void copy(E& d, const E& s, const CloneMap&) { d = s; }
    static std::string text(const E& f) {
        // If two labels share a value, the first one in the table is printed, though read()
        // accepts both.
        for (auto& [value, label] : EnumNames<E>::values)
            if (value == f) return std::string(label);
        return std::to_string(static_cast<int>(f));
    }
};

template <>
struct FieldCodec<Ref<SceneObject>> {
    static std::string name() { return "object"; }
    static void read(Ref<SceneObject>& f, const nlohmann::json& v, FieldReader& r);
    static void copy(Ref<SceneObject>& d, const Ref<SceneObject>& s, const CloneMap& map);
    static std::string text(const Ref<SceneObject>& f) { return detail::objectText(f.get()); }
    static SceneObject* object(const Ref<SceneObject>& f) { return f.get(); }
};

template <class C>
requires std::is_base_of_v<Component, C>
struct FieldCodec<Ref<C>> {
    static std::string name() { return "component"; }
    static void read(Ref<C>& f, const nlohmann::json& v, FieldReader& r) {
        if (v.is_null()) {
            f = nullptr;
            return;
        }
        auto [id, typeName] = detail::parseReference(v);
        SceneObject* obj = detail::resolveObject(r, id);
        C* found = nullptr;
        if (!typeName.empty()) {
            // A failed lookup and a component that is not a C both leave the cast as null, so one
            // message covers the two cases.
            found = dynamic_cast<C*>(detail::findComponentByTypeName(*obj, typeName));
            if (!found) throw FieldError(fmt::format("@{} has no component {} of the field's type", id, typeName));
        } else {
            found = firstOf(*obj);
            if (!found) throw FieldError(fmt::format("@{} has no component of the field's type", id));
        }
        // Reached only when a matching component was found; every failure above throws and keeps
        // the old reference.
        f = found;
    }
    static void copy(Ref<C>& d, const Ref<C>& s, const CloneMap& map) {
        // get() is null once the target is destroyed, so an absent reference is copied as null. A
        // live one goes through the CloneMap, which decides what the copy points at, and the cast
        // back to C yields null if that is of another type.
        C* original = s.get();
        d = original ? dynamic_cast<C*>(map.map(static_cast<Component*>(original))) : nullptr;
    }
    // The reference is tested before objectOf gets the pointer, so a destroyed target prints as
    // "none", just like one that was never set.
    static std::string text(const Ref<C>& f) { return f ? detail::objectText(detail::objectOf(f.get())) : std::string("none"); }
    static SceneObject* object(const Ref<C>& f) { return f ? detail::objectOf(f.get()) : nullptr; }
    static Component* component(const Ref<C>& f) { return f.get(); }
    static C* firstOf(SceneObject& obj);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string name() { return "list of " + FieldCodec<T>::name(); }
    static void read(std::vector<T>& f, const nlohmann::json& v, FieldReader& r) {
        if (!v.is_array()) detail::wrongType("a list", v);
        // Elements are read into a separate list that replaces the field only at the end, so one
        // bad element leaves the old contents whole.
        std::vector<T> out(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            try {
                // A vector<bool> packs its bits, and out[i] is a proxy that cannot bind to the
                // bool& the codec takes; the value goes through a local instead.
                if constexpr (std::is_same_v<T, bool>) {
                    bool b = false;
                    FieldCodec<bool>::read(b, v[i], r);
                    out[i] = b;
                } else {
                    FieldCodec<T>::read(out[i], v[i], r);
                }
            } catch (const FieldError& e) {
                // Positions count from 0, and nested lists add theirs from the inside out: a bad
                // third item in the second inner list reads "element 1: element 2: ...".
                throw FieldError(fmt::format("element {}: {}", i, e.what()));
            }
        }
        f = std::move(out);
    }
    static void copy(std::vector<T>& d, const std::vector<T>& s, const CloneMap& map) {
        // The destination ends up with the source's length, dropping surplus elements. Each
        // element is then copied by its own codec, so component references inside a list go
        // through the CloneMap too.
        d.resize(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>)
                d[i] = s[i];
            else
                FieldCodec<T>::copy(d[i], s[i], map);
        }
    }
    // Two flags print as "[true, false]" and an empty list as "[]". Texts inside a list are not
    // quoted.
    static std::string text(const std::vector<T>& f) {
        std::string out = "[";
        for (std::size_t i = 0; i < f.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>)
                out += (i ? ", " : "") + std::string(f[i] ? "true" : "false");
            else
                out += (i ? ", " : "") + FieldCodec<T>::text(f[i]);
        }
        return out + "]";
    }
};

// The casts are unchecked: each pointer passed in must address a field of exactly type T.
// Describe::field keeps to this by storing fieldType<F>() next to an accessor for a member of that
// same F.
template <class T>
class FieldTypeOf final : public FieldType {
public:
    std::string name() const override { return FieldCodec<T>::name(); }
    void read(void* f, const nlohmann::json& v, FieldReader& r) const override { FieldCodec<T>::read(*static_cast<T*>(f), v, r); }
    void copy(void* d, const void* s, const CloneMap& m) const override {
        FieldCodec<T>::copy(*static_cast<T*>(d), *static_cast<const T*>(s), m);
    }
    std::string text(const void* f) const override { return FieldCodec<T>::text(*static_cast<const T*>(f)); }
    SceneObject* referencedObject(const void* f) const override {
        // Decided at compile time: only the codecs of references have object(), so every other
        // type handled here answers null.
        if constexpr (requires(const T& t) { FieldCodec<T>::object(t); }) {
            return FieldCodec<T>::object(*static_cast<const T*>(f));
        } else {
            return nullptr;
        }
    }
    Component* referencedComponent(const void* f) const override {
        // A Ref<SceneObject> has object() but no component(), so it answers null here even while
        // its target is alive.
        if constexpr (requires(const T& t) { FieldCodec<T>::component(t); }) {
            return FieldCodec<T>::component(*static_cast<const T*>(f));
        } else {
            return nullptr;
        }
    }
};

// Lists also give out their element type, size and element addresses, so a caller can treat each
// item as a field of its own: element() supplies the FieldType that fits the pointer from at().
template <class E>
class FieldTypeOf<std::vector<E>> final : public FieldType {
public:
    using List = std::vector<E>;
    std::string name() const override { return FieldCodec<List>::name(); }
    void read(void* f, const nlohmann::json& v, FieldReader& r) const override { FieldCodec<List>::read(*static_cast<List*>(f), v, r); }
    void copy(void* d, const void* s, const CloneMap& m) const override {
        FieldCodec<List>::copy(*static_cast<List*>(d), *static_cast<const List*>(s), m);
    }
    std::string text(const void* f) const override { return FieldCodec<List>::text(*static_cast<const List*>(f)); }
    const FieldType* element() const override;
    std::size_t size(const void* f) const override { return static_cast<const List*>(f)->size(); }
    // The index is not checked and must be below size(). The address is good only until the list
    // is resized or replaced, as read() does.
    void* at(void* f, std::size_t i) const override {
        if constexpr (std::is_same_v<E, bool>)
            return nullptr;  // packed bits have no address
        else
            return &(*static_cast<List*>(f))[i];
    }
};

template <class T>
const FieldType& fieldType() {
    // Built on first use and kept until exit, so a FieldInfo can hold its address without owning
    // it.
    static const FieldTypeOf<T> type;
    return type;
}

// Stands below fieldType because it calls it. For a list of lists this returns the inner list's
// type, which has an element() of its own.
template <class E>
const FieldType* FieldTypeOf<std::vector<E>>::element() const {
    return &fieldType<E>();
}

}  // namespace sb
