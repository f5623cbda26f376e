// A replay of recorded inputs on a fixed seed gives the same body transforms every run, also
// in a simulation whose earlier bodies and colliders have all left (a scene that gave way).
#include <cstring>

#include "physics_fixture.h"

using namespace sb;
using sbtest::PhysicsWorld;

namespace {

std::uint64_t mix(std::uint64_t h, float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return (h ^ bits) * 1099511628211ull;  // FNV-1a over the float bits
}

// Many crates tumbling onto a floor for a second, then all of it gone (more than the ride
// brings in, so that Box2D would hand the ride's colliders ids in another order).
void playAndClear(PhysicsWorld& w) {
    std::vector<SceneObject*> gone{&w.ground(-20, 250, -1).object()};
    for (int i = 0; i < 120; ++i) {
        auto& crate = w.object("Earlier", {0, 1.0f + 0.8f * static_cast<float>(i % 3), 2.0f * static_cast<float>(i)});
        w.body(crate, BodyKind::Dynamic, 2);
        w.box(crate, Vec3(0.6f));
        gone.push_back(&crate);
    }
    w.frames(60);
    for (SceneObject* o : gone) w.world.destroy(*o);
    w.frames(2);
}

// Rides a bumpy course with a few loose crates, the inputs drawn from the world's seeded
// random numbers, and hashes every body's placement after every frame.
std::uint64_t ride(std::uint64_t seed, bool afterEarlierThings = false) {
    PhysicsWorld w;
    if (afterEarlierThings) playAndClear(w);
    w.world.random().reseed(seed);
    std::vector<Vec3> bumps;
    for (int i = 0; i <= 60; ++i) bumps.push_back({0, (i % 3 == 1) ? 0.6f : 0.0f, -10.0f + 4.0f * static_cast<float>(i)});
    w.line("Bumps", bumps);
    auto& bike = w.bike("Rider", {0, 0.8f, 0});
    bike.playerControl = false;
    std::vector<SceneObject*> things{&bike.object()};
    for (int i = 0; i < 6; ++i) {
        auto& crate = w.object("Crate", {0, 3.0f + static_cast<float>(i), 15.0f + 7.0f * static_cast<float>(i)});
        w.body(crate, BodyKind::Dynamic, 5);
        w.box(crate, Vec3(0.7f));
        things.push_back(&crate);
    }
    std::uint64_t h = 1469598103934665603ull;
    for (int frame = 0; frame < 600; ++frame) {
        if (frame % 20 == 0) {
            bike.throttle = static_cast<float>(w.world.random().range(4, 11)) / 10.0f;
            bike.steering = static_cast<float>(w.world.random().range(-3, 4)) / 10.0f;
            bike.brake = w.world.random().range(0, 8) == 0 ? 1.0f : 0.0f;
        }
        w.frames(1);
        for (SceneObject* o : things) {
            Vec3 p = o->transform().position();
            Quat q = o->transform().rotation();
            for (float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) h = mix(h, v);
        }
    }
    EXPECT_GT(bike.object().transform().position().z, 20) << "the replay should go somewhere";
    return h;
}

}  // namespace

TEST(Replay, SameSeedSameTransforms) {
    std::uint64_t first = ride(7);
    EXPECT_EQ(ride(7), first);
    EXPECT_NE(ride(8), first);  // the hash does see the inputs
}

TEST(Replay, WhatLeftTheSimulationBeforeChangesNothingInTheNextRide) { EXPECT_EQ(ride(7, true), ride(7)); }
