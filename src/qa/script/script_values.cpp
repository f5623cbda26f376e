/*
 * Turns the words of a script into typed values, writes them into a running world and compares the
 * world's values with them. A write finds its target from a dotted path, through findStatic for a
 * type's static field or locateField for an object's, and then passes through writeInto, which
 * converts the token to JSON and lets the field's own codec store it. Reads take the same two
 * lookups and return the codec's text, which sameValue can match against a token. Lookup failures
 * travel as messages rather than exceptions: the helpers catch what the selector and index parsers
 * throw.
 */
#include "qa/script/script_values.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "qa/script/script_grammar.h"
#include "qa/script/script_selectors.h"

namespace app::script {

// The operation's declared kind decides, not the look of the token: the word 5 becomes an integer,
// a float or a text depending on op.arg. Numbers and booleans must be unquoted, while Text takes a
// token either way. An operation without an argument refuses a token instead of ignoring it.
std::optional<sb::OpArgument> argumentFor(const sb::OperationInfo& op, const Token* t) {
    switch (op.arg) {
        case sb::ArgKind::None:
            if (t) return std::nullopt;
            return sb::OpArgument{};
        case sb::ArgKind::Int:
            if (!t || t->quoted || !isInteger(t->text)) return std::nullopt;
            return sb::OpArgument{std::atoi(t->text.c_str())};
        case sb::ArgKind::Float:
            if (!t || t->quoted || !isNumber(t->text)) return std::nullopt;
            // The range is checked while the value is still a double, because converting one
            // outside float's range is undefined. 1e39 is refused, as float ends near 3.4e38.
            if (double v = std::strtod(t->text.c_str(), nullptr); std::abs(v) <= std::numeric_limits<float>::max())
                return sb::OpArgument{static_cast<float>(v)};
            return std::nullopt;
        case sb::ArgKind::Bool:
            if (!t || t->quoted || (t->text != "true" && t->text != "false")) return std::nullopt;
            return sb::OpArgument{t->text == "true"};
        case sb::ArgKind::Text:
            if (!t) return std::nullopt;
            return sb::OpArgument{t->text};
    }
    return std::nullopt;
}

// The order of the tests sets the type. Quoting comes first, so "true" in quotes stays a text;
// then the three fixed words, whole numbers, other numbers, and plain text for what is left.
nlohmann::json toJson(const Token& t) {
    if (t.quoted) return t.text;
    if (t.text == "true") return true;
    if (t.text == "false") return false;
    if (t.text == "none") return nullptr;
    // Whole numbers stay whole, however large, so that a field can say it cannot hold them.
    std::int64_t whole = 0;
    auto [end, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), whole);
    // The end check matters as much as the error code: from_chars reads 3 out of 3.5 and reports
    // success, but stops at the dot, so the token goes on to be read as a double. A whole number
    // too large for 64 bits reports an error and takes the same way on.
    if (ec == std::errc() && end == t.text.data() + t.text.size()) return whole;
    if (isNumber(t.text)) return std::strtod(t.text.c_str(), nullptr);
    return t.text;
}

namespace {

// Splits at spaces, commas and brackets and drops empty pieces, so "[1, 2, 3]" and "1 2 3" both
// give the words 1, 2 and 3.
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == ' ' || c == ',' || c == '[' || c == ']') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// A script's "@SELECTOR" value names an object by any selector (tag:, name:, path:, a
// behaviour or a reference field); the field's codec then reads it as the scene id "@picked",
// and this reader hands it the selected object.
class PickedObject final : public sb::FieldReader {
public:
    explicit PickedObject(sb::SceneObject* o) : picked_(o) {}
    // Knows a single id. Any other one gets null, so a scene id written by hand does not reach an
    // object through this reader.
    sb::SceneObject* object(std::string_view id) override { return id == kId ? picked_ : nullptr; }
    static constexpr std::string_view kId = "picked";

private:
    sb::SceneObject* picked_;
};

// Fields of other types do not have their "@" values resolved; the codec gets such a token as
// ordinary text.
bool holdsReference(const sb::FieldType& type) { return type.name() == "object" || type.name() == "component"; }

// Returns an empty string on success, else a message that starts from `what`, the path as the
// script wrote it. The address must belong to a value of exactly this type, since the codec writes
// through an untyped pointer.
std::string writeInto(sb::World* world, const sb::FieldType& type, void* address, const Token& value, const std::string& what) {
    // A list can have elements without an address of their own; locateField passes that null on,
    // and it is turned into a message here before the codec could use it.
    if (!address) return what + " cannot be written one element at a time";
    nlohmann::json json = toJson(value);
    sb::SceneObject* picked = nullptr;
    // Quoting switches the selector off: "@tag:x" in quotes is stored as the text itself.
    if (!value.quoted && value.text.starts_with('@') && holdsReference(type)) {
        const std::string selector = value.text.substr(1);
        std::optional<Found> found;
        try {
            if (world) found = resolveSelector(*world, selector);
        } catch (const std::invalid_argument& e) {
            return "cannot set " + what + ": " + e.what();
        }
        if (!found) return "cannot set " + what + ": nothing matches " + selector;
        picked = found->object;
        // A selected behaviour (or component reference) is the one a component field gets;
        // otherwise the field takes the object's first component of its type.
        std::string id = "@" + std::string(PickedObject::kId);
        // For a component field the value becomes "@picked:" and the component's type name. An
        // object field needs no more than the object, even when the selector named a behaviour.
        if (found->component && type.name() == "component") id += ":" + found->component->type().name;
        json = id;
    }
    PickedObject reader(picked);
    try {
        type.read(address, json, reader);
    } catch (const sb::FieldError& e) {
        return "cannot set " + what + ": " + e.what();
    }
    return {};
}

// A path cut into its parts. A negative index means that the path named the whole field and no
// element.
struct Split {
    std::string owner, field;
    int index;
};

// Cuts at the last dot, so the selector may contain dots itself: "path:a.b.speed" gives the owner
// "path:a.b" and the field "speed". A dot at either end would leave one part empty and is refused.
std::optional<Split> splitPath(const std::string& path, std::string& error) {
    auto dot = path.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == path.size()) {
        error = "'" + path + "' is not written SELECTOR.field";
        return std::nullopt;
    }
    try {
        auto [field, index] = splitIndex(path.substr(dot + 1));
        return Split{path.substr(0, dot), field, index};
    } catch (const std::invalid_argument& e) {
        error = e.what();
        return std::nullopt;
    }
}

// Cuts at the first dot, unlike splitPath, so whatever follows the type name is looked up as one
// field name. Null comes with `error` filled in.
const sb::StaticFieldInfo* findStatic(const std::string& path, std::string& error) {
    auto dot = path.find('.');
    if (dot == std::string::npos) {
        error = "'" + path + "' is not written Type.field";
        return nullptr;
    }
    const sb::TypeInfo* type = sb::TypeRegistry::global().find(path.substr(0, dot));
    if (!type) {
        error = "no type named " + path.substr(0, dot);
        return nullptr;
    }
    const sb::StaticFieldInfo* f = type->staticField(path.substr(dot + 1));
    if (!f) error = type->name + " has no static field " + path.substr(dot + 1);
    return f;
}

// Where a value lives and the codec that understands it. The address is null when a list cannot
// hand out the element by itself.
struct Located {
    const sb::FieldType* type;
    void* address;
};

// Resolves the owner, finds the field, then steps into an element when the path has an index. Each
// failure fills `error` and returns nullopt.
std::optional<Located> locateField(sb::World& world, const std::string& path, std::string& error) {
    auto split = splitPath(path, error);
    if (!split) return std::nullopt;
    std::optional<Found> found;
    try {
        found = resolveSelector(world, split->owner);
    } catch (const std::invalid_argument& e) {
        error = e.what();
        return std::nullopt;
    }
    if (!found) {
        error = "nothing matches " + split->owner;
        return std::nullopt;
    }
    // The named behaviour, or the first component of the object that has the field.
    std::optional<FieldAt> field;
    if (found->component) field = fieldOf(*found->component, split->field);
    // Also runs when the selected behaviour lacks the field, so the search widens to the rest of
    // the object. Component order decides when several have a field of that name.
    for (std::size_t i = 0; !field && i < found->object->components().size(); ++i)
        field = fieldOf(*found->object->components()[i], split->field);
    if (!field) {
        error = split->owner + " has no field " + split->field;
        return std::nullopt;
    }
    Located at{field->type, field->address};
    if (split->index >= 0) {
        if (!at.type->element()) {
            error = split->owner + "." + split->field + " is not a list";
            return std::nullopt;
        }
        // Indexes count from 0: a list of 3 accepts 0 to 2 and refuses 3. The cast is harmless
        // because negative indexes were excluded above.
        if (static_cast<std::size_t>(split->index) >= at.type->size(at.address)) {
            error = split->owner + "." + split->field + " has no element " + std::to_string(split->index);
            return std::nullopt;
        }
        // Type and address change together, so that the element is read and written with its own
        // codec and not the list's.
        at = {at.type->element(), at.type->at(at.address, static_cast<std::size_t>(split->index))};
    }
    return at;
}

}  // namespace

// Quoted tokens must match character for character. Others may also match word by word: "[1,
// 2.00005]" equals "1 2", since the second pair differs by 0.00005 and the tolerance is 0.0001.
// Words that differ and are not both numbers make the values unequal.
bool sameValue(const std::string& actual, const Token& expected) {
    if (expected.quoted) return actual == expected.text;
    if (actual == expected.text) return true;
    auto a = words(actual), e = words(expected.text);
    // Without words there is nothing to compare, so "[]" matches an unquoted token only through
    // the exact test above.
    if (a.size() != e.size() || a.empty()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == e[i]) continue;
        if (!isNumber(a[i]) || !isNumber(e[i])) return false;
        if (std::abs(std::strtod(a[i].c_str(), nullptr) - std::strtod(e[i].c_str(), nullptr)) > kNumberTolerance) return false;
    }
    return true;
}

std::string setStatic(sb::World& world, const std::string& path, const Token& value) {
    std::string error;
    const sb::StaticFieldInfo* f = findStatic(path, error);
    if (!f) return error;
    // The address is looked up for this world, as the static's storage is reached through it.
    return writeInto(&world, *f->type, f->locate(world), value, path);
}

std::string setField(sb::World& world, const std::string& path, const Token& value) {
    std::string error;
    auto at = locateField(world, path, error);
    if (!at) return error;
    return writeInto(&world, *at->type, at->address, value, path);
}

std::optional<std::string> staticText(sb::World& world, const std::string& path, std::string& error) {
    const sb::StaticFieldInfo* f = findStatic(path, error);
    if (!f) return std::nullopt;
    return f->type->text(f->locate(world));
}

std::optional<std::string> fieldText(sb::World& world, const std::string& path, std::string& error) {
    auto at = locateField(world, path, error);
    if (!at) return std::nullopt;
    // Mirrors the null check in writeInto: the field exists, but this element has no address to
    // read from.
    if (!at->address) {
        error = path + " cannot be read one element at a time";
        return std::nullopt;
    }
    return at->type->text(at->address);
}

}  // namespace app::script
