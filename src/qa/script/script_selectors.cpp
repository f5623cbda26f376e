/*
 * Finds the scene object, and perhaps the component, that a word of a script stands for. A prefix
 * picks the kind of lookup; without one the word is a type name, optionally followed by a
 * reference field to go through. The check of the spelling needs no world, so it can run before a
 * scene exists, and it shares the splitting of field and index with the real lookup. No match
 * gives an empty result, while bad spelling or an unknown field throws, so callers can tell "not
 * there yet" from "wrong script".
 */
#include "qa/script/script_selectors.h"

#include <stdexcept>

namespace app::script {

// Objects are tried in the world's order, then components in the object's order, so among several
// behaviours of one type the first usable one wins. The name must equal the component's own type
// name exactly.
sb::Component* firstBehaviour(sb::World& world, const std::string& typeName) {
    for (sb::SceneObject* o : world.allObjects()) {
        if (!o->liveInScene()) continue;
        for (auto& c : o->components())
            if (c->type().name == typeName && c->enabled() && !c->isBeingDestroyed()) return c.get();
    }
    return nullptr;
}

std::pair<std::string, int> splitIndex(const std::string& field) {
    auto open = field.find('[');
    if (open == std::string::npos) return {field, -1};
    // At least one digit must stand between the brackets. For "list[3]" the bracket is at 4 and
    // the size is 7, so 6 > 6 is false and one digit is cut out; for "list[]" 6 > 5 refuses it.
    if (field.back() != ']' || open + 2 > field.size() - 1) throw std::invalid_argument("malformed index in '" + field + "'");
    std::string digits = field.substr(open + 1, field.size() - open - 2);
    // Digits only, so no sign gets through and -1 can mean "no index" without doubt. This also
    // refuses a second pair of brackets, as in "a[1][2]".
    for (char ch : digits)
        if (ch < '0' || ch > '9') throw std::invalid_argument("malformed index in '" + field + "'");
    return {field.substr(0, open), std::stoi(digits)};
}

std::optional<FieldAt> fieldOf(sb::Component& c, const std::string& name) {
    const sb::FieldInfo* f = c.type().field(name);
    if (!f) return std::nullopt;
    return FieldAt{f->type, f->address(c)};
}

namespace {

// A live object ends the search at once; an inactive one is only remembered, and the first of them
// is returned when no live one turns up.
sb::SceneObject* findByName(sb::World& world, const std::string& name, bool rootsOnly) {
    sb::SceneObject* inactive = nullptr;
    for (sb::SceneObject* o : world.allObjects()) {
        if (o->name() != name || (rootsOnly && o->parent())) continue;
        if (o->liveInScene()) return o;
        if (!inactive) inactive = o;
    }
    return inactive;
}

const char* const kPrefixes[] = {"tag:", "name:", "path:"};

}  // namespace

std::string selectorProblem(const std::string& selector) {
    // Prefixes come before the search for a dot, because an object's name may hold dots itself:
    // "name:a.b" is one name, not a field b.
    for (const char* prefix : kPrefixes)
        if (selector.rfind(prefix, 0) == 0) {
            if (selector.size() == std::string_view(prefix).size()) return "the selector '" + selector + "' names nothing";
            return {};
        }
    auto dot = selector.find('.');
    if (dot == 0 || selector.empty()) return "malformed selector '" + selector + "'";
    if (dot == std::string::npos) return {};
    if (dot + 1 == selector.size()) return "malformed selector '" + selector + "': no field after the dot";
    try {
        // The parts are thrown away; the call is made for the exception, whose message becomes the
        // answer.
        splitIndex(selector.substr(dot + 1));
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return {};
}

std::optional<Found> resolveSelector(sb::World& world, const std::string& selector) {
    if (selector.rfind("tag:", 0) == 0) {
        if (auto* o = world.findTagged(selector.substr(4))) return Found{o, nullptr};
        return std::nullopt;
    }
    if (selector.rfind("name:", 0) == 0) {
        if (auto* o = findByName(world, selector.substr(5), false)) return Found{o, nullptr};
        return std::nullopt;
    }
    if (selector.rfind("path:", 0) == 0) {
        std::string path = selector.substr(5);
        // "path:Root/A/B" gives the root "Root" and the child path "A/B". Without a slash the
        // whole path is the root's name, and the root itself is the result.
        auto slash = path.find('/');
        sb::SceneObject* root = findByName(world, path.substr(0, slash), true);
        if (!root) return std::nullopt;
        if (slash == std::string::npos) return Found{root, nullptr};
        if (auto* o = root->findChild(path.substr(slash + 1))) return Found{o, nullptr};
        return std::nullopt;
    }
    auto dot = selector.find('.');
    std::string typeName = selector.substr(0, dot);
    if (typeName.empty()) throw std::invalid_argument("malformed selector '" + selector + "'");
    sb::Component* behaviour = firstBehaviour(world, typeName);
    if (!behaviour) return std::nullopt;
    if (dot == std::string::npos) return Found{&behaviour->object(), behaviour};

    auto [fieldName, index] = splitIndex(selector.substr(dot + 1));
    auto field = fieldOf(*behaviour, fieldName);
    if (!field) throw std::invalid_argument(typeName + " has no field '" + fieldName + "'");
    const sb::FieldType* type = field->type;
    void* address = field->address;
    // An index past the end counts as nothing found, as a list may still grow, but an index on a
    // field that is no list throws.
    if (index >= 0) {
        if (!type->element()) throw std::invalid_argument(typeName + "." + fieldName + " is not a list");
        if (static_cast<std::size_t>(index) >= type->size(address)) return std::nullopt;
        address = type->at(address, static_cast<std::size_t>(index));
        // The type changes only after the element's address is taken, since the list's type is
        // what knows how to reach it.
        type = type->element();
        if (!address) return std::nullopt;
    }
    // An empty reference reads as nothing found.
    sb::SceneObject* object = type->referencedObject(address);
    if (!object) return std::nullopt;
    return Found{object, type->referencedComponent(address)};
}

}  // namespace app::script
