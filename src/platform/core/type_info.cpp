/*
 * Turns JSON values into typed fields and looks up by name what component types declare. TypeInfo
 * and the registry answer lookups by scanning their lists, with null for an unknown name. The
 * helpers in `detail` check a value's kind and range before converting it, and report a misfit by
 * throwing FieldError with the offending value in its text. The codecs for colours and object
 * references build on those helpers and assign the field only once the whole value has been
 * accepted, so a failed read leaves it as it was.
 */
#include "platform/core/type_info.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <limits>

#include "platform/core/field_types.h"
#include "platform/core/scene_object.h"

namespace sb {

std::string_view argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::Text:
            return "text";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "?";
}

// The result points into the `fields` vector, so growing that vector afterwards would leave it
// dangling. The two lookups below work the same way on their own lists.
const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}
const StaticFieldInfo* TypeInfo::staticField(std::string_view n) const {
    for (auto& f : statics)
        if (f.name == n) return &f;
    return nullptr;
}
const OperationInfo* TypeInfo::operation(std::string_view n) const {
    for (auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

TypeRegistry& TypeRegistry::global() {
    // Built on first use, so static initialisers in other sources can register types whatever
    // order they run in.
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::add(const TypeInfo& type) {
    // The first type of a name wins and a later one is ignored without an error. Only the address
    // is kept, so `type` must outlive the registry's use of it.
    if (!find(type.name)) types_.push_back(&type);
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    for (auto* t : types_)
        if (t->name == name) return t;
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::all() const { return types_; }

namespace detail {

std::string jsonKind(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "an integer";
        case nlohmann::json::value_t::number_float:
            return "a number";
        case nlohmann::json::value_t::string:
            return "a text";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "an unknown value";
    }
}

// Renders a value for an error message. Invalid UTF-8 is replaced, because the default handler
// would throw in the middle of reporting another error.
std::string valueText(const nlohmann::json& v) {
    constexpr std::size_t kShown = 120;
    std::string text = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kShown) {
        // Bytes of the form 10xxxxxx continue a character. If a two-byte character sits at bytes
        // 119 and 120, the cut moves from 120 back to 119 and the whole character is dropped.
        std::size_t cut = kShown;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
        text = text.substr(0, cut) + "...";
    }
    return text;
}

std::string formatFloat(double v) {
    std::string s = fmt::format("{:.6g}", v);
    // Negative zero prints as "-0"; folding it makes both zeros read alike in text comparisons.
    return s == "-0" ? "0" : s;
}

float finiteFloat(const nlohmann::json& v, std::string_view what) {
    if (!v.is_number()) wrongType(what, v);
    double d = v.get<double>();  // a value built in code (a script's) may be NaN or infinite
    // Tested before the cast, because converting a double beyond float's range is undefined: 1e39
    // is refused here. Integers pass is_number() too, so 3 is accepted as 3.0.
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
        throw FieldError(fmt::format("expected {} but found {}, beyond a float's range", what, d));
    return static_cast<float>(d);
}

int int32(const nlohmann::json& v, std::string_view what) {
    if (!v.is_number_integer()) wrongType(what, v);
    // An unsigned value is compared as unsigned: 18446744073709551615 read as a signed 64-bit
    // number would turn into -1 and seem to fit. A float such as 2.0 has already been refused
    // above, even though it is whole.
    bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX)
                                       : v.get<std::int64_t>() >= INT32_MIN && v.get<std::int64_t>() <= INT32_MAX;
    if (!fits) throw FieldError(fmt::format("expected {} but found {}, out of 32-bit range", what, valueText(v)));
    return static_cast<int>(v.get<std::int64_t>());
}

// Always throws, so callers use it as the end of a branch and carry on below as if the check had
// passed.
void wrongType(std::string_view expected, const nlohmann::json& v) {
    throw FieldError(fmt::format("expected {} but found {} ({})", expected, jsonKind(v), valueText(v)));
}

std::pair<std::string, std::string> parseReference(const nlohmann::json& v) {
    if (!v.is_string()) wrongType("a reference \"@id\" or \"@id:Type\"", v);
    std::string s = v.get<std::string>();
    // A bare "@" is refused for having no id.
    if (s.size() < 2 || s[0] != '@') wrongType("a reference \"@id\" or \"@id:Type\"", v);
    s.erase(0, 1);
    // Splits at the first colon: "@12:Body" gives {"12", "Body"}, and "@12" gives {"12", ""},
    // where the empty second part means the object itself.
    std::size_t colon = s.find(':');
    if (colon == std::string::npos) return {s, ""};
    return {s.substr(0, colon), s.substr(colon + 1)};
}

SceneObject* resolveObject(FieldReader& reader, const std::string& id) {
    SceneObject* o = reader.object(id);
    if (!o) throw FieldError(fmt::format("unresolved reference @{}", id));
    return o;
}

// Compares the exact type name, so a base type's name finds nothing. With several components of
// one type, the first in the object's order is returned.
Component* findComponentByTypeName(SceneObject& object, std::string_view typeName) {
    for (auto& c : object.components())
        if (c->type().name == typeName) return c.get();
    return nullptr;
}

std::string objectText(const SceneObject* object) { return object ? object->name() : std::string("none"); }

SceneObject* objectOf(const Component* c) { return c ? &c->object() : nullptr; }

}  // namespace detail

void FieldCodec<Color>::read(Color& f, const nlohmann::json& v, FieldReader&) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (s.size() == 7 || s.size() == 9) {
            if (s[0] == '#') {
                // Reads the two digits at `i` as 0 to 255 and scales them to 0 to 1: "#ff8000"
                // gives 1, 128/255 (about 0.502) and 0, with alpha 1 because the short form has
                // none.
                auto hex = [&](int i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
                // stoi throws its own exception types when it can convert nothing; swallowing them
                // leads on to wrongType, so the caller sees a FieldError like any other.
                try {
                    f = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
                    return;
                } catch (const std::exception&) {}
            }
        }
        detail::wrongType("a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]", v);
    }
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) detail::wrongType("a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]", v);
    // Starts at 1 so that a list of three numbers leaves alpha opaque. The size check above keeps
    // `i` within the four slots.
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
        c[i] = detail::finiteFloat(v[i], "a colour of numbers");
    }
    f = {c[0], c[1], c[2], c[3]};
}

void FieldCodec<Ref<SceneObject>>::read(Ref<SceneObject>& f, const nlohmann::json& v, FieldReader& r) {
    if (v.is_null()) {
        f = nullptr;
        return;
    }
    auto [id, typeName] = detail::parseReference(v);
    if (!typeName.empty()) throw FieldError(fmt::format("an object field takes \"@{}\", not a component reference", id));
    f = detail::resolveObject(r, id);
}

void FieldCodec<Ref<SceneObject>>::copy(Ref<SceneObject>& d, const Ref<SceneObject>& s, const CloneMap& map) {
    // A target inside the template becomes its copy, as `map` decides; an empty reference stays
    // empty.
    d = s.get() ? map.map(s.get()) : nullptr;
}

}  // namespace sb
