// Scene file text -> ScenePlan: JSON syntax, the shape of every object and component, ids,
// parents, component types and field names. Field values are read later, when there are
// objects for their references to point at.

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <iterator>

#include "platform/core/field_types.h"
#include "platform/core/json_text.h"
#include "platform/core/scene_file_plan.h"
#include "platform/core/transform.h"

namespace sb {

namespace {

using nlohmann::json;

// Walks the text for the JSON parser and reports how far it has got.
class CountingIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator() = default;
    // The first mark is worked out from the starting position, so a text of 64 KiB or less never
    // reports from here.
    CountingIterator(const char* at, const char* begin, const char* end, const ProgressSpan* progress)
        : at_(at), begin_(begin), end_(end), progress_(progress), mark_(next(at)) {}

    reference operator*() const { return *at_; }
    CountingIterator& operator++() {
        // A single pointer comparison per character keeps the parser's inner loop cheap. Where
        // mark_ is null it never matches, so progress_ is not touched.
        if (++at_ == mark_) {
            progress_->at(static_cast<float>(at_ - begin_) / static_cast<float>(end_ - begin_));
            mark_ = next(at_);
        }
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator old = *this;
        ++*this;
        return old;
    }
    // Compares positions only, so the end iterator needs no progress of its own.
    bool operator==(const CountingIterator& o) const { return at_ == o.at_; }

private:
    static constexpr std::ptrdiff_t kEvery = 64 * 1024;
    // Gives the next reporting point, or null when nobody listens or at most kEvery bytes remain.
    // In a text of 150000 bytes the marks are 65536 and 131072; 18928 bytes are then left, so
    // there is no third, and planScene reports the end itself.
    const char* next(const char* from) const { return !progress_ || end_ - from <= kEvery ? nullptr : from + kEvery; }
    const char* at_ = nullptr;
    const char* begin_ = nullptr;
    const char* end_ = nullptr;
    const ProgressSpan* progress_ = nullptr;
    // Must stay declared after end_ and progress_: members are initialised in declaration order,
    // and next() reads both.
    const char* mark_ = nullptr;
};

// Accepts "door-1" but not "door 1". The cast is needed because std::isspace is undefined for
// negative values, which bytes of non-ASCII text can be where char is signed.
bool validId(const std::string& id) {
    if (id.empty()) return false;
    for (char c : id)
        if (c == '@' || c == ':' || std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

// Fills a plan from a parsed document, noting problems and carrying on so that one run finds as
// many as it can. Names and ids are views into the document and field values are pointers into it,
// so the document must stay unchanged for as long as the plan is used.
class Planner {
public:
    explicit Planner(ScenePlan& plan) : plan_(plan) {}

    void run(const json& root) {
        if (!root.is_object()) {
            fileProblem("", "a scene file is an object {\"scene\": ..., \"objects\": [...]}, not " + detail::jsonKind(root));
            return;
        }
        for (auto& [key, value] : root.items())
            if (key != "scene" && key != "objects") fileProblem(key, "unknown key (a scene has \"scene\" and \"objects\")");
        auto scene = root.find("scene");
        if (scene == root.end() || !scene->is_string() || scene->get_ref<const std::string&>().empty())
            fileProblem("scene", "expected the scene's name as a text");
        else
            plan_.sceneName = scene->get<std::string>();
        auto objects = root.find("objects");
        if (objects == root.end() || !objects->is_array()) {
            fileProblem("objects", "expected a list of objects");
            return;
        }
        // Sized once, before any object is read, so references to entries stay good. An entry that
        // turns out not to be an object keeps its slot, so an index means the same in the file and
        // in the plan.
        plan_.objects.resize(objects->size());
        // Parents are only noted during the first pass, since an object may name one that comes
        // later in the file.
        std::vector<const json*> parents(objects->size(), nullptr);
        for (std::size_t i = 0; i < objects->size(); ++i) readObject(static_cast<int>(i), (*objects)[i], parents[i]);
        resolveParents(parents);
    }

private:
    void fileProblem(std::string field, std::string message) {
        plan_.problems.push_back({plan_.file, "", -1, std::move(field), std::move(message)});
    }
    // Names the object by its id, or by its index while it has none. This is why readObject reads
    // the id before any other key.
    void problem(int index, std::string field, std::string message) {
        std::string_view id = plan_.objects[static_cast<std::size_t>(index)].id;
        plan_.problems.push_back({plan_.file, std::string(id), id.empty() ? index : -1, std::move(field), std::move(message)});
    }

    // Reads exactly N numbers into out, or reports one problem and leaves out as it was. A
    // position of [1, 2] is refused for its length before any element is looked at.
    template <int N, class V>
    bool numbers(int index, const char* key, const json& v, V& out) {
        bool ok = v.is_array() && v.size() == N;
        for (std::size_t i = 0; ok && i < N; ++i) ok = v[i].is_number();
        if (!ok) {
            problem(index, key,
                    fmt::format("expected a list of {} numbers but found {} ({})", N, detail::jsonKind(v), detail::valueText(v)));
            return false;
        }
        // Collected apart from out, so a number that finiteFloat refuses halfway cannot leave out
        // partly written.
        V read{};
        try {
            for (int i = 0; i < N; ++i) read[i] = detail::finiteFloat(v[static_cast<std::size_t>(i)]);
        } catch (const FieldError& e) {
            problem(index, key, e.what());
            return false;
        }
        for (int i = 0; i < N; ++i) out[i] = read[i];
        return true;
    }

    // On failure out keeps its value, so an object with a bad name is still called by its id.
    bool text(int index, const char* key, const json& v, std::string_view& out) {
        if (!v.is_string()) {
            problem(index, key, fmt::format("expected a text but found {} ({})", detail::jsonKind(v), detail::valueText(v)));
            return false;
        }
        out = v.get_ref<const std::string&>();
        return true;
    }

    // Fills one slot of the plan and leaves the parent's JSON value, if there is one, for
    // resolveParents. A bad key is reported and the remaining keys are still read.
    void readObject(int index, const json& o, const json*& parent) {
        ObjectPlan& obj = plan_.objects[static_cast<std::size_t>(index)];
        if (!o.is_object()) {
            problem(index, "", "expected an object {\"id\": ...} but found " + detail::jsonKind(o));
            return;
        }
        auto id = o.find("id");
        if (id == o.end()) {
            problem(index, "id", "missing id");
        } else if (!id->is_string() || !validId(id->get_ref<const std::string&>())) {
            problem(index, "id", "an id is a non-empty text without '@', ':' or spaces, not " + detail::valueText(*id));
        } else {
            obj.id = id->get_ref<const std::string&>();
            // emplace keeps the first holder of an id. If objects 2 and 5 are both "door", the
            // problem is reported for 5 and points to objects[2], and a parent "door" means object
            // 2.
            auto [it, fresh] = plan_.ids.emplace(obj.id, index);
            if (!fresh) problem(index, "id", fmt::format("duplicate id (objects[{}] has it too)", it->second));
        }
        // The default name, which a valid "name" key replaces below.
        obj.name = obj.id;
        for (auto& [key, v] : o.items()) {
            if (key == "id") continue;
            if (key == "name")
                text(index, "name", v, obj.name);
            else if (key == "tag")
                text(index, "tag", v, obj.tag);
            else if (key == "active") {
                if (v.is_boolean())
                    obj.active = v.get<bool>();
                else
                    problem(index, "active", "expected true or false but found " + detail::valueText(v));
            } else if (key == "parent") {
                // Only these two kinds are passed on, so resolveParents can take whatever is not
                // null as a string. Null means no parent, the same as leaving the key out.
                if (v.is_string() || v.is_null())
                    parent = &v;
                else
                    problem(index, "parent", "expected the id of the parent object but found " + detail::valueText(v));
            } else if (key == "position")
                numbers<3>(index, "position", v, obj.position);
            else if (key == "scale")
                numbers<3>(index, "scale", v, obj.scale);
            else if (key == "rotation") {
                Vec3 e{0};
                if (numbers<3>(index, "rotation", v, e)) obj.rotation = quatFromEuler(e);
            } else if (key == "quat") {
                // Reported from this branch alone, so a file giving both gets one problem whatever
                // the order of its keys.
                if (o.contains("rotation")) {
                    problem(index, "quat", "give \"rotation\" (degrees) or \"quat\" [w, x, y, z], not both");
                    continue;
                }
                float q[4] = {1, 0, 0, 0};
                if (!numbers<4>(index, "quat", v, q)) continue;
                Quat r(q[0], q[1], q[2], q[3]);
                // Normalising divides by the length, so one near zero has to be refused first.
                // Other lengths are fine: [2, 0, 0, 0] becomes [1, 0, 0, 0].
                if (glm::length(r) < 1e-6f)
                    problem(index, "quat", "a rotation cannot be the zero quaternion");
                else
                    obj.rotation = glm::normalize(r);
            } else if (key == "components")
                readComponents(index, v);
            else
                problem(index, key,
                        "unknown key (an object has id, name, tag, active, parent, position, rotation or quat, scale, "
                        "components)");
        }
    }

    // Remembers each registry answer for the run, including null, so a type used by many
    // components is looked up once. An unknown type is still reported at each use.
    const TypeInfo* findType(const std::string& name) {
        auto it = types_.find(name);
        if (it != types_.end()) return it->second;
        const TypeInfo* t = TypeRegistry::global().find(name);
        types_.emplace(name, t);
        return t;
    }

    // Appends the object's components to the plan's shared list and records them as a range.
    // Objects are read one after another, so a range has no gaps: if the first object has 2
    // components and the second 3, the second starts at 2 with a count of 3.
    void readComponents(int index, const json& list) {
        if (!list.is_array()) {
            problem(index, "components", "expected a list of components but found " + detail::jsonKind(list));
            return;
        }
        ObjectPlan& obj = plan_.objects[static_cast<std::size_t>(index)];
        obj.firstComponent = static_cast<std::uint32_t>(plan_.components.size());
        for (std::size_t k = 0; k < list.size(); ++k) {
            const json& c = list[k];
            std::string at = fmt::format("components[{}]", k);
            if (!c.is_object()) {
                problem(index, at, "expected a component {\"type\": ...} but found " + detail::jsonKind(c));
                continue;
            }
            auto typeName = c.find("type");
            if (typeName == c.end() || !typeName->is_string()) {
                problem(index, at + ".type", "missing component type");
                continue;
            }
            const std::string& name = typeName->get_ref<const std::string&>();
            const TypeInfo* type = findType(name);
            if (!type) {
                problem(index, at + ".type", fmt::format("unknown component type \"{}\"", name));
                continue;
            }
            // The builder calls create without checking it, so a type lacking it must stop here.
            if (!type->create) {
                problem(index, at + ".type", fmt::format("{} cannot be placed on an object by itself", name));
                continue;
            }
            // Keeps k, the position in the file, because refused entries are skipped: after one
            // bad entry, the component with k = 1 comes first in the object's range.
            ComponentPlan cp{type, static_cast<int>(k), true, static_cast<std::uint32_t>(plan_.fields.size()), 0};
            for (auto& [key, v] : c.items()) {
                if (key == "type") continue;
                if (key == "enabled") {
                    if (v.is_boolean())
                        cp.enabled = v.get<bool>();
                    else
                        problem(index, name + ".enabled", "expected true or false but found " + detail::valueText(v));
                } else if (key == "fields") {
                    readFields(index, *type, v);
                } else {
                    problem(index, at + "." + key, "unknown key (a component has type, enabled and fields)");
                }
            }
            // readFields only appends, so the growth of the list is this component's count: from 7
            // fields to 10 makes 3.
            cp.fieldCount = static_cast<std::uint32_t>(plan_.fields.size()) - cp.firstField;
            plan_.components.push_back(cp);
        }
        obj.componentCount = static_cast<std::uint32_t>(plan_.components.size()) - obj.firstComponent;
    }

    // Pairs each known field with its JSON value without looking at the value. Only fields that
    // exist and are not static get into the plan, so the builder can read each one it finds.
    void readFields(int index, const TypeInfo& type, const json& fields) {
        if (!fields.is_object()) {
            problem(index, type.name + ".fields", "expected an object of field values but found " + detail::jsonKind(fields));
            return;
        }
        for (auto& [key, v] : fields.items()) {
            const FieldInfo* f = type.field(key);
            if (f) {
                plan_.fields.push_back({f, &v});
            } else if (type.staticField(key)) {
                problem(index, type.name + "." + key, "is a static field, which a scene file does not set");
            } else {
                std::string known;
                for (auto& fi : type.fields) known += (known.empty() ? "" : ", ") + fi.name;
                problem(index, type.name + "." + key,
                        fmt::format("unknown field of {} (it has {})", type.name, known.empty() ? "no fields" : known));
            }
        }
    }

    // Runs once every id is known. It turns parent ids into indices, then removes cycles, then
    // checks depth; the last step follows parents upwards and relies on the cycles being gone.
    void resolveParents(const std::vector<const json*>& parents) {
        auto& objects = plan_.objects;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const json* p = parents[i];
            if (!p || p->is_null()) continue;
            const std::string& id = p->get_ref<const std::string&>();
            auto it = plan_.ids.find(id);
            if (it == plan_.ids.end()) {
                problem(static_cast<int>(i), "parent",
                        id.starts_with("@") ? "write the parent's id without '@'" : "no object has the id \"" + id + "\"");
                continue;
            }
            objects[i].parent = it->second;
        }
        // Report each cycle once, at its first object in the file, then cut it.
        enum : char { Unseen, OnPath, Done };
        // An object has at most one parent, so each walk is a simple chain. OnPath marks the
        // objects of the current walk and Done those of earlier ones, so no object is walked
        // twice.
        std::vector<char> state(objects.size(), Unseen);
        for (std::size_t start = 0; start < objects.size(); ++start) {
            std::vector<int> path;
            int at = static_cast<int>(start);
            while (at >= 0 && state[static_cast<std::size_t>(at)] == Unseen) {
                state[static_cast<std::size_t>(at)] = OnPath;
                path.push_back(at);
                at = objects[static_cast<std::size_t>(at)].parent;
            }
            // Walks that ended before have marked their objects Done, so meeting OnPath means this
            // walk has run into itself. Stopping at a root or at a Done object means there is no
            // new cycle.
            if (at >= 0 && state[static_cast<std::size_t>(at)] == OnPath) {
                // Objects leading into the cycle are not part of it. If 0 has parent 5, 5 has
                // parent 2 and 2 has parent 5, the path is 0, 5, 2 and the cycle is 5, 2.
                auto from = std::find(path.begin(), path.end(), at);
                std::vector<int> cycle(from, path.end());
                int first = *std::min_element(cycle.begin(), cycle.end());
                // Starts the chain at the lowest index, so the message does not depend on where
                // the walk entered: the cycle 5, 2 is written as 2 -> 5 -> 2, with ids in place of
                // the indices.
                std::rotate(cycle.begin(), std::find(cycle.begin(), cycle.end(), first), cycle.end());
                std::string chain;
                for (int c : cycle) (chain += objects[static_cast<std::size_t>(c)].id) += " -> ";
                chain += objects[static_cast<std::size_t>(first)].id;
                problem(first, "parent", "parents form a cycle: " + chain);
                // Every member loses its parent, so later walks up the tree end. Objects that
                // merely led into the cycle keep theirs.
                for (int c : cycle) objects[static_cast<std::size_t>(c)].parent = -1;
            }
            for (int p : path) state[static_cast<std::size_t>(p)] = Done;
        }
        checkDepth();
    }

    // Each object's depth, found without recursion (parents resolved, cycles cut); the first
    // object of each chain that goes too deep is named.
    void checkDepth() {
        auto& objects = plan_.objects;
        // Zero means not worked out yet; a root has depth 1.
        std::vector<int> depth(objects.size(), 0), path;
        for (std::size_t start = 0; start < objects.size(); ++start) {
            path.clear();
            int at = static_cast<int>(start);
            while (at >= 0 && depth[static_cast<std::size_t>(at)] == 0) {
                path.push_back(at);
                at = objects[static_cast<std::size_t>(at)].parent;
            }
            // The walk stopped above a root, giving 0, or at an ancestor whose depth is known, and
            // counting goes on from there.
            int d = at >= 0 ? depth[static_cast<std::size_t>(at)] : 0;
            // Goes from the topmost object back down to the start. For c under b under a, the path
            // is c, b, a and the depths become a = 1, b = 2, c = 3.
            for (auto it = path.rbegin(); it != path.rend(); ++it) {
                depth[static_cast<std::size_t>(*it)] = ++d;
                // Compared for equality so that only the object crossing the limit is reported,
                // not everything beneath it.
                if (d == kMostSceneDepth + 1)
                    problem(*it, "parent",
                            fmt::format("sits {} levels deep; a scene's hierarchy may be at most {} levels deep", d, kMostSceneDepth));
            }
        }
    }

    ScenePlan& plan_;
    std::unordered_map<std::string, const TypeInfo*> types_;
};

}  // namespace

ScenePlan planScene(std::string_view text, std::string file, const ProgressSpan& progress) {
    ScenePlan plan;
    plan.file = std::move(file);
    // Held by pointer, so views and pointers into the document stay good when the plan is moved.
    plan.document = std::make_unique<json>();
    ProgressSpan parsing = progress.part(0, 0.85f);
    JsonRefusal refusal;
    bool read = false;
    // Too deep a text is refused before it reaches the parser, and its refusal then takes the same
    // way out as a syntax error.
    if (auto deep = tooDeepAt(text)) {
        refusal = {detail::nestingMessage(kJsonNestingLimit), *deep};
    } else if (progress.report) {
        // The counting iterator is used only when someone listens for progress; otherwise the
        // plain iterators below avoid its cost per character.
        CountingIterator first(text.data(), text.data(), text.data() + text.size(), &parsing);
        CountingIterator last(text.data() + text.size(), text.data(), text.data() + text.size(), nullptr);
        read = parseJson(first, last, *plan.document, refusal);
    } else {
        read = parseJson(text.begin(), text.end(), *plan.document, refusal);
    }
    // Returns with no objects planned, which tells readSceneText that there is nothing to build.
    // The byte offset is turned into a line and column for the message.
    if (!read) {
        auto [line, column] = lineAndColumn(text, refusal.byte);
        plan.problems.push_back({plan.file, "", -1, "", "bad JSON: " + refusal.message, line, column});
        return plan;
    }
    // The counting iterator reports nothing for the last stretch of the text, so parsing is marked
    // complete here.
    parsing.at(1);
    Planner(plan).run(*plan.document);
    progress.at(1);
    return plan;
}

}  // namespace sb
