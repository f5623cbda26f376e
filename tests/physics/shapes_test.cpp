// Colliders: outlines Box2D cannot take as they are, bad ones, and moving fixed ones.
#include <box2d/box2d.h>

#include "physics_fixture.h"

using namespace sb;
using sbtest::PhysicsWorld;

TEST(Shapes, PolygonOfManyPointsIsSplitIntoPiecesAndRests) {
    PhysicsWorld w;
    w.ground(-10, 10);
    auto& wheel = w.object("Gear", {0, 2, 0});
    w.body(wheel);
    auto& poly = wheel.addComponent<PolygonShape>();
    for (int i = 0; i < 20; ++i) {  // a 20-gon of radius 1, with a dent that the hull fills
        float a = 6.2831853f * static_cast<float>(i) / 20;
        float r = i == 5 ? 0.5f : 1.0f;
        poly.points.push_back({0, r * std::sin(a), r * std::cos(a)});
    }
    w.frames(180);
    EXPECT_GT(poly.box2dFixtures().size(), 1u);
    EXPECT_NEAR(wheel.transform().position().y, 1, 0.05);  // rests on its hull
}

TEST(Shapes, OutlineWithNoAreaIsRefusedWithAClearLine) {
    PhysicsWorld w;
    CapturedLog log;
    auto& flat = w.object("Flat Plank");
    auto& poly = flat.addComponent<PolygonShape>();
    poly.points = {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}};
    auto& dot = w.object("Dot").addComponent<PolylineShape>();
    dot.points = {{0, 1, 1}, {0, 1, 1}};
    w.frames(3);
    EXPECT_FALSE(poly.isInSimulation());
    EXPECT_TRUE(log.containsError(
        "PolygonShape on \"Flat Plank\": the outline of 3 points has no area in the (z, y) plane; it collides with nothing"));
    EXPECT_TRUE(log.containsError("PolylineShape on \"Dot\": a polyline needs 2 distinct points; it collides with nothing"));
    EXPECT_EQ(log.lines().size(), 2u);  // once, not every step
}

TEST(Shapes, PolylineRiddenOnItsRightIsACeiling) {
    PhysicsWorld w;
    auto& floor = w.ground(-10, 10, 0);
    floor.rideSide = RideSide::Right;  // now solid from below only
    auto& crate = w.object("Crate", {0, 2, 0});
    w.body(crate);
    w.box(crate, Vec3(1));
    w.frames(60);
    EXPECT_LT(crate.transform().position().y, -1);  // fell through from above
}

TEST(Shapes, MovedFixedColliderIsRebuiltWhereItNowIs) {
    PhysicsWorld w;
    auto& shelf = w.object("Shelf", {0, 0, 0});
    w.box(shelf, {1, 0.2f, 4});
    w.frames(2);
    shelf.transform().setPosition({0, -5, 20});
    auto& crate = w.object("Crate", {0, -3, 20});
    w.body(crate);
    w.box(crate, Vec3(1));
    w.frames(120);
    EXPECT_NEAR(crate.transform().position().y, -5 + 0.1f + 0.5f, 0.05);
}

TEST(Shapes, LayersKeepApartWhatTheMasksSaySo) {
    PhysicsWorld w;
    auto& high = w.ground(-10, 10, 0);
    high.layer = 2;
    w.ground(-10, 10, -3);  // layer 0
    auto& crate = w.object("Crate", {0, 2, 0});
    w.body(crate);
    auto& box = w.box(crate, Vec3(1));
    box.mask = 0b001;  // not layer 2
    w.frames(90);
    EXPECT_NEAR(crate.transform().position().y, -2.5f, 0.05);
    box.setMask(0b101);  // now it would land on the upper one, were it above it
    crate.transform().setPosition({0, 2, 0});
    w.frames(90);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05);
}

TEST(Ride, BrakesBringTheBikeToAStop) {
    PhysicsWorld w;
    w.line("Ground", {{0, 0, -10}, {0, 0, 500}});
    auto& bike = w.bike("Rider", {0, 0.8f, 0});
    bike.playerControl = false;
    bike.throttle = 1;
    w.world.advance(4);
    ASSERT_GT(bike.speed(), 12);
    bike.throttle = 0;
    bike.brake = 1;
    w.world.advance(4);
    EXPECT_LT(bike.speed(), 0.2f);
    EXPECT_GT(bike.object().transform().up().y, 0.9f);  // no somersault over the front
}

// A ray finds the first fixed, solid surface from its ridden side, on the layers asked for;
// trigger volumes and moving bodies are looked through.
TEST(Shapes, ARayMeetsTheFirstFixedSurfaceFromItsRiddenSide) {
    PhysicsWorld w;
    w.ground(-10, 10, 0);
    auto& upper = w.ground(-10, 10, 3);
    upper.layer = 2;
    auto& volume = w.object("Volume", {0, 6, 0});
    w.box(volume, {2, 1, 2}, true);
    auto& crate = w.object("Crate", {0, 8, 0});
    w.body(crate, BodyKind::Kinematic);
    w.box(crate, Vec3(1));
    w.frames(1);
    struct Case {
        const char* what;
        Vec3 from, to;
        int mask;
        std::optional<float> height;
    };
    for (const Case& c : {
             Case{"down from above: the upper line, not the box or the volume", {0, 20, 0}, {0, -20, 0}, 0xFFFF, 3.0f},
             Case{"without the upper line's layer: the lower one", {0, 20, 0}, {0, -20, 0}, 0b001, 0.0f},
             Case{"up from below: through both lines' backs", {0, -5, 0}, {0, 20, 0}, 0xFFFF, std::nullopt},
             Case{"past their ends: nothing", {0, 20, 12}, {0, -20, 12}, 0xFFFF, std::nullopt},
         }) {
        SCOPED_TRACE(c.what);
        std::optional<RayHit> hit = w.physics.castRay(c.from, c.to, c.mask);
        ASSERT_EQ(hit.has_value(), c.height.has_value());
        if (!hit) continue;
        EXPECT_NEAR(hit->point.y, *c.height, 1e-4);
        EXPECT_NEAR(hit->normal.y, 1, 1e-4);
    }
}

// Game code that moves an object moves the colliders below it, however far down and whether
// they are fixed to the world or ride on a body further down: the physics hears of it through
// the hierarchy, not only from the collider's own object.
class LiftOnce : public Behaviour {
    SB_COMPONENT(LiftOnce)
public:
    Vec3 to{0};
    int atFrame = 0;
    int frames = 0;
    void onStep() override {
        if (++frames == atFrame) transform().setPosition(to);
    }
    static void describe(Describe<LiftOnce>&) {}
};

struct MovedAncestor {
    const char* name;
    int levelsAbove;    // of the shelf's own object, the one the script moves
    bool shelfOnABody;  // the shelf rides on a (frozen) body on the moved object's child
};

class ShelfUnderAMovedAncestor : public testing::TestWithParam<MovedAncestor> {};

TEST_P(ShelfUnderAMovedAncestor, IsWhereItsAncestorTookIt) {
    const MovedAncestor& c = GetParam();
    PhysicsWorld w;
    SceneObject& top = w.object("Rig");
    SceneObject* at = &top;
    for (int i = 1; i < c.levelsAbove; ++i) at = &w.object("Between", Vec3(0), at);
    if (c.shelfOnABody) {
        at = &w.object("Carrier", Vec3(0), at);
        w.body(*at, BodyKind::Kinematic);
    }
    SceneObject& shelf = w.object("Shelf", Vec3(0), at);
    w.box(shelf, {1, 0.2f, 4});
    auto& lift = top.addComponent<LiftOnce>();
    lift.to = {0, -5, 20};
    lift.atFrame = 3;
    w.frames(4);
    ASSERT_NEAR(shelf.transform().position().z, 20, 1e-5);
    auto& crate = w.object("Crate", {0, -3, 20});
    w.body(crate);
    w.box(crate, Vec3(1));
    w.frames(120);
    EXPECT_NEAR(crate.transform().position().y, -5 + 0.1f + 0.5f, 0.05) << "the crate rests on the shelf where it now is";
}

INSTANTIATE_TEST_SUITE_P(Table, ShelfUnderAMovedAncestor,
                         testing::Values(MovedAncestor{"Parent", 1, false}, MovedAncestor{"Grandparent", 2, false},
                                         MovedAncestor{"ParentOfItsBody", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });
