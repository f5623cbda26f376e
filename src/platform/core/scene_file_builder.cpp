// ScenePlan -> objects and components outside any scene, with their field values read.
// Nothing here wakes anything: the objects belong to no scene until one adopts them.

#include "platform/core/asset_catalogue.h"
#include "platform/core/scene_file_plan.h"
#include "platform/core/scene_object.h"

namespace sb {

namespace {

// Answers what field types ask while reading a value: which object an id means and what the assets
// hold. It only borrows the plan, the objects and the catalogue, so it must not outlive the build
// that made it.
class PlanReader final : public FieldReader {
public:
    PlanReader(const ScenePlan& plan, const std::vector<std::unique_ptr<SceneObject>>& objects, const AssetCatalogue* assets)
        : plan_(plan), objects_(objects), assets_(assets) {}

    // The plan's ids give an index that is the same in plan.objects and in the built list. An
    // unknown id gives null, and the field type decides what that means.
    SceneObject* object(std::string_view id) override {
        auto it = plan_.ids.find(id);
        return it == plan_.ids.end() ? nullptr : objects_[static_cast<std::size_t>(it->second)].get();
    }
    float clipLength(std::string_view clip) override { return assets_ ? assets_->clipLength(clip) : 0.0f; }
    // Without a catalogue no name is checked. The FieldError is caught in the field loop below and
    // becomes a problem of that field.
    void requireAsset(AssetKind kind, std::string_view name) override {
        if (assets_ && !assets_->has(kind, name))
            throw FieldError(std::string(kind == AssetKind::Sprite ? "no picture" : "no sound") + " named \"" + std::string(name) +
                             "\" in the content");
    }

private:
    const ScenePlan& plan_;
    const std::vector<std::unique_ptr<SceneObject>>& objects_;
    const AssetCatalogue* assets_;
};

// Progress is reported at objects 0, 256, 512 and so on, not at every one.
constexpr std::size_t kReportEvery = 256;

}  // namespace

// Runs three passes: create everything, link parents, read fields. Problems are added to the plan
// and the objects are returned regardless, so the caller must look at plan.problems before using
// them.
std::vector<std::unique_ptr<SceneObject>> buildPlannedObjects(ScenePlan& plan, const AssetCatalogue* assets, const ProgressSpan& progress) {
    const std::size_t n = plan.objects.size();
    std::vector<std::unique_ptr<SceneObject>> objects;
    objects.reserve(n);

    // Every object and component first, so references may point anywhere in the file.
    ProgressSpan creating = progress.part(0, 0.45f);
    for (std::size_t i = 0; i < n; ++i) {
        const ObjectPlan& p = plan.objects[i];
        auto& o = objects.emplace_back(std::make_unique<SceneObject>(std::string(p.name)));
        o->setTag(std::string(p.tag));
        o->setSwitchedOn(p.active);
        // Added in plan order, because the field pass finds each component again by its position.
        // The planner refuses types without create, so it can be called unchecked.
        for (const ComponentPlan& cp : plan.componentsOf(p)) {
            Component& c = o->addComponent(cp.type->create());
            c.setEnabled(cp.enabled);
        }
        if (i % kReportEvery == 0) creating.at(static_cast<float>(i) / static_cast<float>(n));
    }
    // Parents in file order, so children keep the order they appear in.
    for (std::size_t i = 0; i < n; ++i) {
        const ObjectPlan& p = plan.objects[i];
        Transform& t = objects[i]->transform();
        // The parent is set first and the planned local values after it, so those values are what
        // the transform ends up with.
        if (p.parent >= 0) t.setParent(objects[static_cast<std::size_t>(p.parent)].get(), false);
        t.setLocalPosition(p.position);
        t.setLocalRotation(p.rotation);
        t.setLocalScale(p.scale);
    }
    creating.at(1);

    ProgressSpan reading = progress.part(0.45f, 1);
    PlanReader reader(plan, objects, assets);
    for (std::size_t i = 0; i < n; ++i) {
        const ObjectPlan& p = plan.objects[i];
        std::span<const ComponentPlan> planned = plan.componentsOf(p);
        for (std::size_t k = 0; k < planned.size(); ++k) {
            const ComponentPlan& cp = planned[k];
            Component& c = *objects[i]->components()[k];
            for (const FieldPlan& f : plan.fieldsOf(cp)) {
                // Caught per field, so one bad value does not hide the problems of the rest.
                try {
                    f.field->type->read(f.field->address(c), *f.value, reader);
                } catch (const std::exception& e) {
                    // The index is given only when the object has no id to be named by.
                    plan.problems.push_back({plan.file, std::string(p.id), p.id.empty() ? static_cast<int>(i) : -1,
                                             cp.type->name + "." + f.field->name, e.what()});
                }
            }
        }
        if (i % kReportEvery == 0) reading.at(static_cast<float>(i) / static_cast<float>(n));
    }
    reading.at(1);
    return objects;
}

}  // namespace sb
