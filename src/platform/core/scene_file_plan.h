#pragma once
// The middle of loading a scene file: the document parsed and checked, its types, fields
// and parents resolved, and nothing built yet. Planning touches no world and no object, so
// it runs on a worker thread during a held-back load.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/scene_problem.h"
#include "platform/core/type_info.h"
#include "platform/core/values.h"

namespace sb {

class AssetCatalogue;
class SceneObject;

// Maps the progress of one stage onto its share of the whole load.
struct ProgressSpan {
    std::function<void(float)> report;  // may be empty
    float from = 0, to = 1;
    void at(float fraction) const {
        if (report) report(from + (to - from) * fraction);
    }
    ProgressSpan part(float a, float b) const { return {report, from + (to - from) * a, from + (to - from) * b}; }
};

struct FieldPlan {
    const FieldInfo* field;
    const nlohmann::json* value;  // inside ScenePlan::document
};

struct ComponentPlan {
    const TypeInfo* type;
    int index;  // its place in the object's "components", for messages
    bool enabled = true;
    std::uint32_t firstField = 0, fieldCount = 0;  // in ScenePlan::fields
};

// How deep a scene file's hierarchy may go: a root is at depth 1. The check refuses a deeper
// one, so the engine's walks of a loaded scene's tree never go deeper than this.
inline constexpr int kMostSceneDepth = 256;

// The texts view the plan's source: the strings of its document, or a cache's bytes, which
// outlive the plan.
struct ObjectPlan {
    std::string_view id;
    std::string_view name;
    std::string_view tag = "";
    bool active = true;
    int parent = -1;  // index into ScenePlan::objects
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
    std::uint32_t firstComponent = 0, componentCount = 0;  // in ScenePlan::components
};

struct ScenePlan {
    std::string file;
    std::string sceneName;
    // Field values point into the document; it is kept, and never copied, while they are read.
    std::unique_ptr<nlohmann::json> document;
    std::vector<ObjectPlan> objects;
    // Every object's components and every component's fields, each in one list in file
    // order: a large scene is a few lists, not a list per object.
    std::vector<ComponentPlan> components;
    std::vector<FieldPlan> fields;
    // The first object of each id; a plan read from a cache holds only the ids that its values
    // kept as JSON may name, the only ones a load looks up.
    std::unordered_map<std::string_view, int> ids;
    std::vector<SceneProblem> problems;

    std::span<const ComponentPlan> componentsOf(const ObjectPlan& o) const {
        return std::span(components).subspan(o.firstComponent, o.componentCount);
    }
    std::span<const FieldPlan> fieldsOf(const ComponentPlan& c) const { return std::span(fields).subspan(c.firstField, c.fieldCount); }
};

// Parses and checks the text of a scene file. Every problem found is in the plan's problems;
// the plan holds whatever could be made sense of.
ScenePlan planScene(std::string_view text, std::string file, const ProgressSpan& progress = {});

// Creates the plan's objects and components outside any scene (no hook runs) and reads the
// field values, resolving references among them. Problems are added to the plan's; objects
// come back even when there are some, for checks that want to go on.
std::vector<std::unique_ptr<SceneObject>> buildPlannedObjects(ScenePlan& plan, const AssetCatalogue* assets,
                                                              const ProgressSpan& progress = {});

}  // namespace sb
