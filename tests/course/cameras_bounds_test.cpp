/*
 * Tests the boxes that enclose drawables, and the choice and projection of the drawing camera.
 * Boxes are held as centre and half sizes, and the expected numbers follow from the placement of
 * the object and the settings of the mesh, trail or emitter. Trails and particles need frames to
 * grow, so those tests run the world at 60 frames a second and allow for one point or a little
 * rounding.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "movers_support.h"
#include "platform/drawables/drawables.h"

using namespace sb;
using moverstest::kStep;

namespace {

bool near(Vec3 a, Vec3 b, float eps = 1e-4f) { return glm::length(a - b) < eps; }

struct NoObjects : FieldReader {
    SceneObject* object(std::string_view) override { return nullptr; }
};

TEST(DrawableBounds, AMeshCoversItsShapeAfterPlacementRotationAndScale) {
    World world;
    SceneObject& parent = world.createObject("Parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setLocalScale({2, 2, 2});
    SceneObject& o = world.createObject("Box", &parent);
    o.transform().setLocalPosition({0, 1, 0});
    o.transform().setLocalAnglesDegrees({0, 90, 0});
    auto& mesh = o.addComponent<MeshDrawable>();
    mesh.size = {4, 2, 6};
    mesh.center = {0, 0, 1};
    // Centre: (0, 0, 1) turns to (1, 0, 0), plus the local (0, 1, 0), doubled, plus 10 on x gives
    // (12, 2, 0). Half sizes (2, 1, 3) turn to (3, 1, 2) and double to (6, 2, 4).
    Bounds b = mesh.worldBounds();
    // Turned a quarter about y: local z runs along world x; everything doubled by the parent.
    EXPECT_TRUE(near(b.center, {12, 2, 0}));
    EXPECT_TRUE(near(b.extents, {6, 2, 4}));
    EXPECT_EQ(mesh.kind(), DrawableKind::Mesh);
}

TEST(DrawableBounds, BoxesGrowToEncloseEachOther) {
    Bounds b{{0, 0, 0}, {1, 1, 1}};
    // The second box spans x 4 to 6 and y -2 to 2, so the union runs from -1 to 6 on x, half of
    // which is 3.5.
    b.encapsulate(Bounds{{5, 0, 0}, {1, 2, 1}});
    EXPECT_TRUE(near(b.min(), {-1, -2, -1}));
    EXPECT_TRUE(near(b.max(), {6, 2, 1}));
    EXPECT_FLOAT_EQ(b.largestExtent(), 3.5f);
    b.encapsulate(Vec3(0, 0, -9));
    EXPECT_TRUE(b.contains({0, 0, -9}));
    EXPECT_FALSE(b.contains({0, 0, -9.1f}));
}

TEST(DrawableBounds, SceneFilesWriteABoxAsCentreAndExtents) {
    NoObjects reader;
    Bounds b;
    fieldType<Bounds>().read(&b, nlohmann::json::parse(R"({"center": [1, 2, 3], "extents": [0.5, 1, 2]})"), reader);
    EXPECT_EQ(b, (Bounds{{1, 2, 3}, {0.5f, 1, 2}}));
    // In turn: not an object, extents missing, a negative extent, an unknown key.
    for (const char* bad : {R"([1, 2, 3])", R"({"center": [1, 2, 3]})", R"({"center": [1, 2, 3], "extents": [1, -1, 1]})",
                            R"({"center": [1, 2, 3], "extents": [1, 1, 1], "size": 2})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(fieldType<Bounds>().read(&b, nlohmann::json::parse(bad), reader), FieldError);
    }
}

TEST(TrailBounds, ATrailKeepsTheLastSecondsOfGameTimeAndWidensByItsWidth) {
    World world;
    SceneObject& bike = world.createObject("Bike");
    auto& trail = bike.addComponent<TrailDrawable>();
    trail.time = 0.5f;
    trail.startWidth = 1;
    EXPECT_EQ(trail.kind(), DrawableKind::Trail);
    for (int i = 0; i < 60; ++i) {
        bike.transform().setPosition({0, 0, float(i)});
        world.frame(kStep);
    }
    // Half a second at 60 frames a second: about 30 points behind the bike.
    EXPECT_NEAR(double(trail.points().size()), 31, 1);
    Bounds b = trail.worldBounds();
    EXPECT_NEAR(b.max().z, 59.5f, 1e-4f);
    // Thirty steps of 1 behind z 59, less half the width, is 28.5; the tolerance allows one point
    // more or less.
    EXPECT_NEAR(b.min().z, 59 - 30 - 0.5f, 1.01f);
    EXPECT_FLOAT_EQ(b.extents.x, 0.5f);

    // Paused, nothing ages away.
    world.setTimeScale(0);
    std::size_t kept = trail.points().size();
    world.frames(60, kStep);
    EXPECT_EQ(trail.points().size(), kept);
    trail.Clear();
    EXPECT_TRUE(trail.points().empty());
}

TEST(ParticleBounds, AnEmitterRepeatsForItsSeedAndLeavesTheGamesRandomAlone) {
    // Returns the particles by value, since the world that owns them ends with the call. The
    // random number is drawn last, after the emitter has run, so a draw by the emitter would have
    // changed it.
    auto run = [](int seed, int& nextGameRandom) {
        World world;
        auto& fire = world.createObject("FireWork").addComponent<ParticleDrawable>();
        fire.seed = seed;
        fire.rate = 60;
        fire.speed = 3;
        fire.Play();  // again, with the test's seed
        world.frames(30, kStep);
        nextGameRandom = world.random().range(0, 1000000);
        return fire.particles();
    };
    int r1 = 0, r2 = 0, r3 = 0;
    auto a = run(7, r1), b = run(7, r2), c = run(8, r3);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].velocity, b[i].velocity);
    EXPECT_NE(a.front().velocity, c.front().velocity);
    EXPECT_EQ(r1, r3);
    World fresh;
    EXPECT_EQ(r1, fresh.random().range(0, 1000000));
}

TEST(ParticleBounds, ParticlesFlyInTheirConeAndDieOfAge) {
    World world;
    SceneObject& o = world.createObject("Smoke");
    o.transform().setPosition({0, 10, 0});
    auto& smoke = o.addComponent<ParticleDrawable>();
    smoke.spread = 10;
    smoke.speed = 6;
    smoke.lifetime = 0.5f;
    smoke.size = 0.4f;
    EXPECT_EQ(smoke.kind(), DrawableKind::Particles);
    EXPECT_EQ(smoke.worldBounds(), (Bounds{{0, 10, 0}, Vec3(0)}));  // nothing thrown yet
    world.frames(60, kStep);
    ASSERT_FALSE(smoke.particles().empty());
    for (const auto& p : smoke.particles()) {
        EXPECT_LT(p.age, 0.5f);
        Vec3 d = glm::normalize(p.velocity);
        // spread is the angle from the axis, here +y: the cosine of 10 degrees is about 0.985.
        EXPECT_GE(d.y, std::cos(glm::radians(10.0f)) - 1e-4f);
    }
    Bounds b = smoke.worldBounds();
    EXPECT_GE(b.min().y, 10 - 0.2f - 1e-4f);
    // Farthest flight is 6 * 0.5 = 3, plus half the particle size of 0.4.
    EXPECT_LE(b.max().y, 10 + 3 + 0.2f + 1e-3f);
    smoke.Stop();
    // 31 frames are just over the 0.5 s lifetime.
    world.frames(31, kStep);
    EXPECT_TRUE(smoke.particles().empty());
}

TEST(ViewCameraTest, TheDeepestLiveCameraDrawsAndSeesWhatIsAhead) {
    World world;
    EXPECT_EQ(ViewCamera::drawing(world), nullptr);
    auto& a = world.createObject("A").addComponent<ViewCamera>();
    SceneObject& bo = world.createObject("B");
    auto& b = bo.addComponent<ViewCamera>();
    b.depth = 2;
    EXPECT_EQ(ViewCamera::drawing(world), &b);
    bo.setSwitchedOn(false);
    EXPECT_EQ(ViewCamera::drawing(world), &a);

    a.transform().setPosition({0, 0, -10});
    // The camera stands at z -10 and looks along +z; w is positive in front of it and negative
    // behind, as for the point at z -20 below.
    glm::vec4 clip = a.projectionMatrix(16.0f / 9) * a.viewMatrix() * glm::vec4(0, 1, 0, 1);
    Vec3 ndc = Vec3(clip) / clip.w;
    EXPECT_NEAR(ndc.x, 0, 1e-5f);
    EXPECT_GT(ndc.y, 0);   // above the middle of the picture
    EXPECT_GT(clip.w, 0);  // in front
    EXPECT_LT(std::abs(ndc.z), 1);
    glm::vec4 behind = a.projectionMatrix(1) * a.viewMatrix() * glm::vec4(0, 0, -20, 1);
    EXPECT_LT(behind.w, 0);
}

}  // namespace
