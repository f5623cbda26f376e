// The state hash keeps a list of the running scene's objects between hashes: whatever the
// scene does in between, a kept hasher must read what a new one (a walk of every object)
// reads.
#include <gtest/gtest.h>

#include <functional>

#include "platform/replay/state_hash.h"
#include "support/probe.h"

using namespace sb;
using sbtest::Probe;

namespace {

struct Change {
    const char* what;
    std::function<void(World&)> make;
};

SceneObject& named(World& world, const char* name) { return *world.find(name); }

}  // namespace

TEST(StateHash, AKeptHasherReadsWhatANewOneReadsAfterEveryKindOfChange) {
    const Change changes[] = {
        {"an object that moves is made", [](World& w) { w.createObject("Made").addComponent<Probe>(); }},
        {"a behaviour joins an object that had none", [](World& w) { named(w, "Still").addComponent<Probe>(); }},
        {"a moving object is switched on",
         [](World& w) {
             for (auto& o : w.scenes().active()->objects())
                 if (o->name() == "Off") o->setSwitchedOn(true);
         }},
        {"a moving object is moved",
         [](World& w) {
             named(w, "Mover").transform().setPosition({1, 2, 3});
         }},
        {"a moving object is destroyed", [](World& w) { w.destroy(named(w, "Mover")); }},
        {"a moving object's behaviour is destroyed", [](World& w) { w.destroy(*named(w, "Mover").findComponent<Probe>()); }},
        {"a moving object is kept across loads", [](World& w) { w.keepAcrossLoads(named(w, "Mover")); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        World world;
        world.scenes().add("Course", [](Scene& s) {
            s.createObject("Mover").addComponent<Probe>();
            s.createObject("Still");
            s.createObject("Off").addComponent<Probe>();
            s.objects().back()->setSwitchedOn(false);
        });
        world.scenes().load("Course");
        world.frames(2);
        replay::StateHasher kept;
        kept.hash(world);
        change.make(world);
        world.frames(1);  // destroys take effect at the end of a frame
        replay::StateHasher fresh;
        EXPECT_EQ(kept.hash(world), fresh.hash(world));
    }
}
