#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace sb;
using sbtest::EntryRecorder;

namespace {

// A fall volume far below the course, as the levels have one, with an ear on it; the world
// names its tag as the one falls enter.
EntryRecorder& fallVolume(sbtest::PhysicsWorld& w, const std::string& tag) {
    w.world.provide(std::make_shared<FallVolumeTags>(FallVolumeTags{{"unused", tag}}));
    SceneObject& volume = w.object("Fall", {0, -50, 0});
    volume.setTag(tag);
    w.box(volume, {1, 1, 200}, true);
    return volume.addComponent<EntryRecorder>();
}

TEST(FallWatch, ABikeLandingOnItsBackIsReportedAsEnteringTheFallVolume) {
    for (const char* tag : {"gameover", "pit"}) {
        SCOPED_TRACE(tag);
        sbtest::PhysicsWorld w;
        w.ground(-50, 50);
        auto& heard = fallVolume(w, tag);
        auto& bike = w.bike("Bike", {0, 3, 0});
        bike.object().transform().setAnglesDegrees({180, 0, 0});  // upside down, dropped
        w.frames(120);
        ASSERT_EQ(heard.triggers(), 1);
        EXPECT_EQ(heard.heard[0].otherObject, "Bike");
    }
}

// Lying on its back for ten seconds is one fall; put back on its wheels, as a respawn does, the
// bike's next fall is reported again.
TEST(FallWatch, OneFallIsOneReportUntilTheBikeIsBackOnItsWheels) {
    sbtest::PhysicsWorld w;
    w.ground(-50, 50);
    auto& heard = fallVolume(w, "gameover");
    auto& bike = w.bike("Bike", {0, 3, 0});
    Transform& pose = bike.object().transform();
    pose.setAnglesDegrees({180, 0, 0});
    w.frames(600);
    EXPECT_EQ(heard.triggers(), 1);

    pose.setPosition({0, 1.2f, 0});
    pose.setAnglesDegrees({0, 0, 0});
    w.frames(120);
    EXPECT_EQ(heard.triggers(), 1);

    pose.setPosition({0, 3, 0});
    pose.setAnglesDegrees({180, 0, 0});
    w.frames(300);
    EXPECT_EQ(heard.triggers(), 2);
}

TEST(FallWatch, UprightRidingAndBikesWithoutPlayerControlReportNothing) {
    sbtest::PhysicsWorld w;
    w.ground(-50, 200);
    auto& heard = fallVolume(w, "gameover");
    auto& rider = w.bike("Rider", {0, 1.2f, 0});
    w.world.provide(std::make_shared<RidingInput>(RidingInput{1, 0, 0, false}));
    auto& parked = w.bike("Parked", {0, 3, 100});
    parked.playerControl = false;
    parked.object().transform().setAnglesDegrees({180, 0, 0});
    w.frames(300);
    EXPECT_GT(rider.object().transform().position().z, 10);
    EXPECT_EQ(heard.triggers(), 0);
}

}  // namespace

namespace {

// The rider's own way back: each press (not each frame it is held) is one report, whether the
// bike stands on its wheels or lies unrecovered from a crash that was already reported; a bike
// out of the player's hands ignores it.
TEST(FallWatch, EachPressOfTheWayBackIsOneReport) {
    sbtest::PhysicsWorld w;
    w.ground(-50, 50);
    auto& heard = fallVolume(w, "fail");
    auto input = std::make_shared<RidingInput>();
    w.world.provide(input);
    auto& bike = w.bike("Bike", {0, 1.2f, 0});
    w.frames(30);
    input->backToCheckpoint = true;
    w.frames(60);
    EXPECT_EQ(heard.triggers(), 1);
    input->backToCheckpoint = false;
    w.frames(2);
    input->backToCheckpoint = true;
    w.frames(2);
    EXPECT_EQ(heard.triggers(), 2);

    input->backToCheckpoint = false;
    bike.object().transform().setAnglesDegrees({180, 0, 0});
    w.frames(300);  // lies on its back: one report of its own
    EXPECT_EQ(heard.triggers(), 3);
    input->backToCheckpoint = true;
    w.frames(2);
    EXPECT_EQ(heard.triggers(), 4);

    input->backToCheckpoint = false;
    w.frames(2);
    bike.playerControl = false;
    input->backToCheckpoint = true;
    w.frames(2);
    EXPECT_EQ(heard.triggers(), 4);
}

}  // namespace

// The quick answer for an upright bike is the one the angle itself gives, at every tilt near
// each limit (a limit met exactly included) and far from it.
TEST(FallWatch, TiltUnderALimitAnswersAsTheTiltInDegreesDoes) {
    sbtest::PhysicsWorld w;
    SceneObject& chassis = w.object("Chassis");
    for (float limit : {0.5f, 45.0f, 100.0f, 179.5f}) {
        FallWatch::LimitCosine kept;
        for (float off = -3.0f; off <= 3.0f; off += 0.0125f) {
            for (float tilt : {limit + off, std::nextafter(limit, 0.0f), limit, std::nextafter(limit, 180.0f)}) {
                chassis.transform().setAnglesDegrees({tilt, 0, 0});
                ASSERT_EQ(FallWatch::tiltUnder(chassis, limit, kept), FallWatch::tiltDegrees(chassis) < limit)
                    << "limit " << limit << ", tilt " << tilt;
            }
        }
    }
}
