/*
 * Loads one fixture file into a World and compares the live objects with what is written in it:
 * field values, references, hierarchy, placement and the order of hooks. The fixture class does
 * the loading anew before each test, so a test may change objects freely. Two tests go on from
 * there, cloning a loaded subtree and reloading the scene. The expected values mirror
 * AllFields.json, so a change to that file needs the same change here.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/scene_file.h"
#include "platform/ui/button.h"
#include "scenefile/sampler.h"

using namespace sb;
using sbtest::FieldSampler;
using sbtest::journal;
using sbtest::Mood;
using sbtest::Probe;

namespace {

const std::filesystem::path kFixture = std::filesystem::path(STUNTBIKE_SOURCE_DIR) / "tests/fixtures/AllFields.json";

// Compares each component within 0.0001, for angles and turned points that rounding keeps from
// being exact.
bool near(Vec3 a, Vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

class FromFile : public ::testing::Test {
protected:
    World world;
    void SetUp() override {
        journal().clear();
        world.scenes().add("AllFields", SceneFactory([] { return std::make_unique<SceneFileBlueprint>(kFixture); }));
        // Lives until the end of SetUp, so it catches what loading and the first frame log. Any
        // line at all fails the test, even one that did not stop the load.
        CapturedLog log;
        world.scenes().load("AllFields");
        world.frame(1.0 / 60);
        for (auto& l : log.lines()) ADD_FAILURE() << l.text;
        // A fatal failure in SetUp makes the framework skip the test body, which would otherwise
        // look for objects that are not there.
        ASSERT_EQ(world.scenes().activeName(), "AllFields");
    }
    // Takes the first exact match among all objects, switched-off ones included, which is how
    // "Hidden" is found. It returns a reference and so throws when nothing matches; the framework
    // reports that as a failure.
    SceneObject& object(std::string_view name) {
        for (SceneObject* o : world.allObjects())
            if (o->name() == name) return *o;
        throw std::runtime_error("no object " + std::string(name));
    }
    // The named object must have a Probe, as the pointer is followed without a check.
    Probe& probe(std::string_view name) { return *object(name).findComponent<Probe>(); }
};

TEST_F(FromFile, EveryFieldKindIsSetAsWritten) {
    auto* s = object("Sampler").findComponent<FieldSampler>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->count, 42);
    EXPECT_FLOAT_EQ(s->speed, 2.5f);
    EXPECT_TRUE(s->flag);
    EXPECT_EQ(s->label, "hello, world");
    EXPECT_EQ(s->size, Vec2(3, 4));
    EXPECT_EQ(s->offset, Vec3(1.5f, -2, 0.25f));
    // The file's colour bytes become fractions, 128 giving 128 / 255. The extra parentheses keep
    // the macro from taking the commas inside the braces as separate arguments.
    EXPECT_EQ(s->tint, (Color{1, 128 / 255.0f, 0, 64 / 255.0f}));
    EXPECT_EQ(s->mood, Mood::Wild);
    // References are compared by address: they must lead to the very objects in the scene, not to
    // equal ones.
    EXPECT_EQ(s->target.get(), &object("Hidden"));
    EXPECT_EQ(s->probe.get(), &probe("Marker"));
    EXPECT_EQ(s->icon.name, "ui/coin");
    EXPECT_EQ(s->sound.name, "engine");
    EXPECT_EQ(s->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(s->weights, (std::vector<float>{0.5f, 1}));
    EXPECT_EQ(s->switches, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(s->words, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(s->points, (std::vector<Vec3>{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(s->palette, (std::vector<Color>{{1, 0, 0, 1}, {0, 1, 0, 1}}));
    EXPECT_EQ(s->moods, (std::vector<Mood>{Mood::Sleepy, Mood::Calm}));
    ASSERT_EQ(s->stops.size(), 2u);
    EXPECT_EQ(s->stops[0].get(), &object("Camera Rig"));
    EXPECT_EQ(s->stops[1].get(), &object("Hidden"));
    ASSERT_EQ(s->probes.size(), 2u);
    EXPECT_EQ(s->probes[0].get(), &probe("Main Camera"));
    EXPECT_EQ(s->probes[1].get(), &probe("Marker"));
    // The second picture is empty and still keeps its place in the list.
    EXPECT_EQ(s->icons, (std::vector<Sprite>{{"ui/coin"}, {}}));
    ASSERT_EQ(s->sounds.size(), 1u);
    EXPECT_EQ(s->sounds[0].name, "engine");

    // A binding written in the file runs the operation it names with its argument.
    auto* button = object("Sampler").findComponent<Button>();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->press());
    // The counter starts at 0, so 5 shows that the operation ran with the argument from the file.
    EXPECT_EQ(probe("Marker").counter, 5);
}

TEST_F(FromFile, ObjectsReferencesAndPlacementAreAsWritten) {
    SceneObject& rig = object("Camera Rig");
    SceneObject& cam = object("Main Camera");
    SceneObject& mark = object("Marker");
    EXPECT_EQ(rig.tag(), "Rig");
    EXPECT_EQ(cam.tag(), "MainCamera");
    EXPECT_EQ(mark.tag(), "");
    EXPECT_EQ(world.findTagged("MainCamera"), &cam);

    // Children in the order they appear, even one written before its parent.
    ASSERT_EQ(rig.childCount(), 3u);
    EXPECT_EQ(rig.child(0)->name(), "Early Child");
    EXPECT_EQ(rig.child(1), &cam);
    EXPECT_EQ(rig.child(2), &mark);

    EXPECT_TRUE(near(rig.transform().localAnglesDegrees(), {10, 0, 0}));
    // Position and scale are stored as given and compare exactly, whereas angles are read back
    // from a rotation and need the tolerance.
    EXPECT_EQ(cam.transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_TRUE(near(cam.transform().localAnglesDegrees(), {0, 90, 0}));
    EXPECT_EQ(cam.transform().localScale(), Vec3(2));
    // The written position is relative to the parent, so the place in the world is that point
    // taken through the rig's transform.
    EXPECT_TRUE(near(cam.transform().position(), rig.transform().transformPoint({1, 2, 3})));

    EXPECT_EQ(probe("Main Camera").counter, -7);
    EXPECT_EQ(probe("Main Camera").partner.get(), &probe("Marker"));
    EXPECT_EQ(probe("Main Camera").other.get(), &object("Sampler"));
    EXPECT_EQ(probe("Marker").other.get(), &cam);
    EXPECT_EQ(probe("Marker").partner.get(), &probe("Main Camera"));
    EXPECT_EQ(probe("Marker").others, (std::vector<ObjectRef>{&cam, &rig, &object("Sampler")}));
}

TEST_F(FromFile, WakesOnlyWhatIsActiveAndOnlyOnceEverythingIsFilledIn) {
    EXPECT_TRUE(object("Sampler").findComponent<FieldSampler>()->wokeWithReferences);
    SceneObject& hidden = object("Hidden");
    // A switched-off object does not wake at all, while a disabled component on an active object
    // does wake but gets no enable. The two cases differ by that one hook.
    EXPECT_FALSE(hidden.switchedOn());
    EXPECT_FALSE(hidden.findComponent<Probe>()->hasWoken());
    EXPECT_EQ(journal().count("hidden:wake"), 0);

    Probe& off = probe("Switched Off");
    EXPECT_FALSE(off.enabled());
    EXPECT_TRUE(off.hasWoken());
    EXPECT_EQ(sbtest::hooksOf("off"), (std::vector<std::string>{"wake"}));
    // Every active object of the scene woke and enabled before any of them started.
    world.frame(1.0 / 60);
    ASSERT_GE(journal().indexOf("early:start"), 0);
    // "early" is the rig's first child, so its start would come too soon if each object were
    // started right after it was enabled. The later of the two enables has to lie before it.
    int lastEnable = std::max(journal().indexOf("cam:enable"), journal().indexOf("mark:enable"));
    EXPECT_LT(lastEnable, journal().indexOf("early:start"));
}

TEST_F(FromFile, CloneOfALoadedSubtreeKeepsItsInnerReferencesInside) {
    SceneObject& rig = object("Camera Rig");
    SceneObject& anchor = world.createObject("Anchor");
    SceneObject& copy = world.cloneObject(rig, &anchor);
    SceneObject* cam = copy.findChild("Main Camera");
    SceneObject* mark = copy.findChild("Marker");
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(mark, nullptr);
    // Makes sure the search went through the copy, as the original has a child of the same name.
    ASSERT_NE(cam, &object("Main Camera"));

    Probe& camProbe = *cam->findComponent<Probe>();
    Probe& markProbe = *mark->findComponent<Probe>();
    // References within the subtree move to their counterparts: the copied camera and marker point
    // at each other, and the list {cam, rig, Sampler} becomes {copied cam, copy, Sampler}.
    EXPECT_EQ(camProbe.partner.get(), &markProbe);
    EXPECT_EQ(markProbe.partner.get(), &camProbe);
    EXPECT_EQ(markProbe.other.get(), cam);
    EXPECT_EQ(markProbe.others, (std::vector<ObjectRef>{cam, &copy, &object("Sampler")}));  // the outside stays
    EXPECT_EQ(camProbe.other.get(), &object("Sampler"));
    // The local position is carried over unchanged and now counts from the anchor.
    EXPECT_EQ(copy.transform().localPosition(), Vec3(0, 5, -10));
}

TEST_F(FromFile, ReloadingBuildsAFreshCopyOfTheFile) {
    Probe& before = probe("Marker");
    before.counter = 99;
    // The Ref notices that its target is gone. The plain reference `before` does not, and must not
    // be used after the reload.
    Ref<Probe> old = &before;
    world.scenes().reloadActive();
    world.frame(1.0 / 60);
    EXPECT_FALSE(old);
    // Back to the file's value, so the 99 set on the old object has not leaked into the new one.
    EXPECT_EQ(probe("Marker").counter, 0);
    EXPECT_EQ(probe("Marker").partner.get(), &probe("Main Camera"));
}

}  // namespace
