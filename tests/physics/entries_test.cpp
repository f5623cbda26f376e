// Trigger and contact entries: one per pair of bodies, to both sides, safe to act on.
#include "physics_fixture.h"

using namespace sb;
using sbtest::EntryRecorder;
using sbtest::PhysicsWorld;

namespace {

// Checks how often, and to whom, trigger and contact entries are told when bodies meet volumes or
// solid shapes. Many tests send a glider at a known speed through a fixed volume, run enough
// frames to pass it, then compare the counts EntryRecorder kept on both sides. Three small
// behaviours act inside the entry itself, by switching off, retagging or destroying an object, and
// later entries must respect that change. Bodies and colliders are set up before the first frames
// call, since the simulation takes them in at its next step. The last test sends entries by hand,
// without a simulation.
class HideVolumeOnEntry : public Behaviour {
    SB_COMPONENT(HideVolumeOnEntry)
public:
    int entries = 0;
    void onTriggerEntry(const TriggerEntry&) override {
        ++entries;
        object().setSwitchedOn(false);
    }
    static void describe(Describe<HideVolumeOnEntry>&) {}
};

// On a rider: retags the volume it enters, as a finish line does to itself.
class RetagVolume : public Behaviour {
    SB_COMPONENT(RetagVolume)
public:
    std::vector<std::string> seen;
    void onTriggerEntry(const TriggerEntry& e) override {
        // Stored as the entry carried it, before the next line can change the volume's tag.
        seen.push_back(e.tag);
        if (e.tag == "GameWin") e.object->setTag("done");
    }
    static void describe(Describe<RetagVolume>&) {}
};

// Goes on a rider and removes it in the middle of its own entry, so a second count would mean an
// entry reached an object already destroyed.
class DestroySelfOnEntry : public Behaviour {
    SB_COMPONENT(DestroySelfOnEntry)
public:
    // Must be set before the first frame, as the handler dereferences it as it stands.
    int* entries = nullptr;  // outlives the behaviour
    void onTriggerEntry(const TriggerEntry&) override {
        ++*entries;
        world().destroy(object());
    }
    static void describe(Describe<DestroySelfOnEntry>&) {}
};

// Zero gravity; things glide along z at a set speed.
struct Gliding : PhysicsWorld {
    Gliding() { physics.setGravity(Vec3(0)); }
    // With no gravity a glider keeps its lane, so its place is start plus speed times time: from z
    // = -5 at speed 6, 120 frames (2 s) bring it to z = 7.
    SceneObject& glider(const std::string& name, Vec3 at, float speed, Vec3 size = Vec3(1)) {
        auto& o = object(name, at);
        auto& b = body(o);
        box(o, size);
        b.setVelocity({0, 0, speed});
        return o;
    }
    // Gets a trigger box but no body, so it stays where it is put and the riders do the moving.
    SceneObject& volume(const std::string& name, Vec3 at, Vec3 size, const std::string& tag) {
        auto& o = object(name, at);
        o.setTag(tag);
        box(o, size, true);
        return o;
    }
};

}  // namespace

// Bodies made of several colliders, or of parts, enter once whatever their shape.
struct CompoundCase {
    // Becomes the suffix of the generated test name, so it must be unique and hold characters
    // GoogleTest accepts there.
    const char* name;
    int childColliders;  // extra colliders on child objects of the body
    int parts;           // extra bodies joined as parts
};

class CompoundEntry : public ::testing::TestWithParam<CompoundCase> {};

TEST_P(CompoundEntry, OneEntryToEachSideWhateverTheColliders) {
    Gliding w;
    auto& rider = w.glider("Rider", {0, 0, -5}, 6, {1, 1, 2});
    rider.setTag("Player");
    for (int i = 0; i < GetParam().childColliders; ++i) {
        // Pieces are placed in world space although they are children: the first sits at the
        // rider's centre, the second 0.3 up and 0.5 ahead. Their front faces reach the zone at
        // different times, yet must not add entries.
        auto& c = w.object("Piece", {0, 0.3f * static_cast<float>(i), -5.0f + 0.5f * static_cast<float>(i)}, &rider);
        w.box(c, Vec3(0.5f));
    }
    for (int i = 0; i < GetParam().parts; ++i) {
        // The wheels hang below the hull, from y = -1.1 to -0.5, still inside the zone's -2 to 2,
        // so each of them really passes through it.
        auto& p = w.object("Wheel", {0, -0.8f, -5.5f + static_cast<float>(i)}, &rider);
        auto& pb = w.body(p);
        auto& circle = p.addComponent<CircleShape>();
        circle.radius = 0.3f;
        rider.findComponent<PhysicsBody>()->addPart(pb);
        // Matches the rider's speed, so the joined parts start out moving together instead of
        // tugging at each other.
        pb.setVelocity({0, 0, 6});
    }
    auto& riderEars = rider.addComponent<EntryRecorder>();
    auto& zone = w.volume("Zone", {0, 0, 0}, {2, 4, 3}, "checkpoint");
    auto& zoneEars = zone.addComponent<EntryRecorder>();

    w.frames(120);
    ASSERT_GT(rider.transform().position().z, 5);  // through and out again
    // Asserted rather than expected, because the lines below index the first entry.
    ASSERT_EQ(riderEars.triggers(), 1);
    EXPECT_EQ(riderEars.heard[0].otherObject, "Zone");
    EXPECT_EQ(riderEars.heard[0].tag, "checkpoint");
    EXPECT_EQ(zoneEars.triggers(), 1);
    EXPECT_EQ(riderEars.contacts() + zoneEars.contacts(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CompoundEntry,
                         ::testing::Values(CompoundCase{"OneCollider", 0, 0}, CompoundCase{"ThreeColliders", 2, 0},
                                           CompoundCase{"BodyAndTwoWheels", 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The empty gap between the two boxes is 3 long and the volume 6, so the tail is inside before the
// front box leaves. The front box clears the volume after 11.5 units, while the tail enters after
// 8.5; the body as a whole never left, so the tail must not count as a new entry.
TEST(TriggerEntry, BodyLongerThanTheGapBetweenItsCollidersEntersOnce) {
    Gliding w;
    auto& rider = w.glider("Rider", {0, 0, -8}, 8, Vec3(1));
    auto& tail = w.object("Tail", {0, 0, -12}, &rider);
    w.box(tail, Vec3(1));
    auto& ears = rider.addComponent<EntryRecorder>();
    w.volume("Wide", {0, 0, 0}, {2, 4, 6}, "sidecam");
    w.frames(150);
    ASSERT_GT(tail.transform().position().z, 4);
    EXPECT_EQ(ears.triggers(), 1);
}

TEST(TriggerEntry, RestingInsideAVolumeIsOneEntry) {
    PhysicsWorld w;
    w.ground(-10, 10);
    auto& crate = w.object("Crate", {0, 2, 0});
    w.body(crate);
    w.box(crate, Vec3(1));
    auto& ears = crate.addComponent<EntryRecorder>();
    w.object("Pad", {0, 0.5f, 0}).setTag("Jump");
    w.box(*w.world.find("Pad"), {2, 2, 2}, true);
    w.frames(240);
    // The crate sinks into the pad's volume and stays there for the rest of the four seconds;
    // staying inside must not repeat the entry.
    EXPECT_EQ(ears.triggers(), 1);
    EXPECT_EQ(ears.contacts(), 1);  // the ground, once
}

TEST(TriggerEntry, VolumeDeactivatedInItsOwnEntryFiresOnce) {
    Gliding w;
    // Two riders reach the volume in the same step.
    auto& a = w.glider("A", {0, 1, -3}, 5);
    // Mirrors the first rider in height, with the same z and speed, so both front faces cover the
    // 2 units to the volume in 0.4 s.
    auto& b = w.glider("B", {0, -1, -3}, 5);
    auto& aEars = a.addComponent<EntryRecorder>();
    auto& bEars = b.addComponent<EntryRecorder>();
    auto& zone = w.volume("Checkpoint", {0, 0, 0}, {2, 4, 1}, "checkpoint");
    auto& hide = zone.addComponent<HideVolumeOnEntry>();
    w.frames(60);
    // The first entry switches the volume off, so the other rider's entry, due in the same step,
    // has to be dropped.
    EXPECT_EQ(hide.entries, 1);
    EXPECT_FALSE(zone.switchedOn());
    // Summed because the test does not fix which of the two riders is served first.
    EXPECT_EQ(aEars.triggers() + bEars.triggers(), 1);  // the one entry, told to its rider as well
}

TEST(TriggerEntry, RetagInTheEntryIsSeenByTheNextRider) {
    Gliding w;
    auto& first = w.glider("First", {0, 0, -3}, 5);
    // Starts 3 units further back, so it arrives 0.6 s after the first, long after the tag has
    // changed.
    auto& second = w.glider("Second", {0, 0, -6}, 5);  // same lane, later
    auto& third = w.glider("Third", {0, 2, -3}, 5);    // same step as the first, other lane
    auto& r1 = first.addComponent<RetagVolume>();
    auto& r2 = second.addComponent<RetagVolume>();
    auto& r3 = third.addComponent<RetagVolume>();
    w.volume("Finish", {0, 1, 0}, {2, 6, 1}, "GameWin");
    w.frames(150);
    std::vector<std::string> all = r1.seen;
    all.insert(all.end(), r3.seen.begin(), r3.seen.end());
    // Either of the two riders arriving together may be told first, so their tags are merged and
    // sorted; capitals sort before small letters, which puts "GameWin" ahead of "done". One of
    // each shows that the tag is read when an entry is delivered.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<std::string>{"GameWin", "done"}));
    EXPECT_EQ(r2.seen, (std::vector<std::string>{"done"}));
}

TEST(TriggerEntry, RiderDestroyedInItsEntryHearsNoMore) {
    Gliding w;
    auto& rider = w.glider("Rider", {0, 0, -3}, 5);
    int entries = 0;
    rider.addComponent<DestroySelfOnEntry>().entries = &entries;
    auto& zoneA = w.volume("A", {0, 0, 0}, {2, 4, 1}, "a");
    auto& zoneB = w.volume("B", {0, 0, 0.2f}, {2, 4, 1}, "b");  // entered in the same step
    auto& earsA = zoneA.addComponent<EntryRecorder>();
    auto& earsB = zoneB.addComponent<EntryRecorder>();
    w.frames(60);
    EXPECT_EQ(entries, 1);
    // One zone hears of the rider and the other does not, whichever is served first.
    EXPECT_EQ(earsA.triggers() + earsB.triggers(), 1);
    EXPECT_EQ(w.world.find("Rider"), nullptr);
}

TEST(TriggerEntry, ReachesDisabledComponentsAndTheBodysObject) {
    Gliding w;
    auto& rider = w.glider("Rider", {0, 0, -3}, 5);
    auto& nose = w.object("Nose", {0, 0, -2}, &rider);
    w.box(nose, Vec3(0.5f), true);  // the rider's own trigger volume, on a child
    auto& riderEars = rider.addComponent<EntryRecorder>();
    // Disabling the component must not make it deaf: the count of 2 below is heard while it is
    // off.
    riderEars.setEnabled(false);
    auto& noseEars = nose.addComponent<EntryRecorder>();
    auto& zone = w.volume("Zone", {0, 0, 0}, {2, 4, 1}, "checkpoint");
    auto& zoneEars = zone.addComponent<EntryRecorder>();
    w.frames(60);
    // The solid box and the nose's volume are two colliders of one body: the solid one
    // enters as the body, the nose as itself.
    EXPECT_EQ(riderEars.triggers(), 2);
    // The nose hears its own volume meet the zone, but not the entry of the rider's solid box. The
    // rider hears both, since it holds the body that both colliders belong to.
    EXPECT_EQ(noseEars.triggers(), 1);
    EXPECT_EQ(zoneEars.triggers(), 2);
}

TEST(TriggerEntry, KinematicRiderOnAPathEntersAFixedVolume) {
    PhysicsWorld w;
    auto& rider = w.object("Intro", {0, 1, -4});
    w.body(rider, BodyKind::Kinematic);
    w.box(rider, Vec3(1), true);
    auto& path = rider.addComponent<PathFollower>();
    path.points = {{0, 1, 10}};
    // The path is 14 units long, so it takes about 2.3 s of the 3 s run.
    path.speed = 6;
    auto& ears = rider.addComponent<EntryRecorder>();
    auto& marker = w.object("Marker", {0, 1, 3});
    marker.setTag("startCube");
    w.box(marker, {2, 2, 1});  // solid, fixed: only the rider's volume senses it
    w.frames(180);
    ASSERT_TRUE(path.finished());
    ASSERT_EQ(ears.triggers(), 1);
    EXPECT_EQ(ears.heard[0].tag, "startCube");
}

TEST(ContactEntry, LandingTellsBothSidesOnce) {
    PhysicsWorld w;
    auto& ground = w.ground(-10, 10);
    ground.object().setTag("balling");
    auto& groundEars = ground.object().addComponent<EntryRecorder>();
    auto& crate = w.object("Crate", {0, 3, 0});
    crate.setTag("Player");
    w.body(crate);
    auto& hull = w.object("Hull", {0, 3, 0}, &crate);
    w.box(hull, Vec3(1));
    auto& crateEars = crate.addComponent<EntryRecorder>();
    w.frames(180);
    ASSERT_EQ(crateEars.contacts(), 1);
    EXPECT_EQ(crateEars.heard[0].tag, "balling");
    ASSERT_EQ(groundEars.contacts(), 1);
    EXPECT_EQ(groundEars.heard[0].tag, "");  // the hull's own object
    // The ground is told of the object that holds the collider, not of the crate that holds the
    // body.
    EXPECT_EQ(groundEars.heard[0].otherObject, "Hull");
}

TEST(ActedOutEntry, TellsBothSidesAsThePhysicsWould) {
    // No frames are run here, so the counts below come straight from the send calls.
    World world;  // no physics at all
    auto& bike = world.createObject("Bike");
    bike.setTag("Player");
    bike.addComponent<PhysicsBody>();
    auto& wheel = world.createObject("Wheel", &bike);
    auto& wheelShape = wheel.addComponent<CircleShape>();
    auto& bikeEars = bike.addComponent<EntryRecorder>();
    auto& wheelEars = wheel.addComponent<EntryRecorder>();
    auto& zone = world.createObject("Zone");
    zone.setTag("sidecam");
    zone.addComponent<BoxShape>();  // solid first: the volume's trigger must stand for it
    auto& trigger = zone.addComponent<BoxShape>();
    trigger.isTrigger = true;
    auto& zoneEars = zone.addComponent<EntryRecorder>();

    // Names two colliders: the wheel hears it, and so does the bike, as the parent with the body.
    physics::sendTriggerEntry(&wheelShape, &trigger);
    physics::sendTriggerEntry(bike, zone);
    ASSERT_EQ(bikeEars.triggers(), 2);  // through its wheel's collider, then as itself
    EXPECT_EQ(bikeEars.heard[0].tag, "sidecam");
    // The second call names the bike itself and is not passed down to its child.
    EXPECT_EQ(wheelEars.triggers(), 1);
    EXPECT_EQ(zoneEars.triggers(), 2);
    EXPECT_EQ(zoneEars.heard[0].otherObject, "Wheel");
    EXPECT_EQ(zoneEars.heard[0].tag, "");

    // Both sides hear a contact as well, even though the bike has no collider of its own.
    physics::sendContactEntry(bike, zone);
    EXPECT_EQ(bikeEars.contacts(), 1);
    EXPECT_EQ(zoneEars.contacts(), 1);
}
