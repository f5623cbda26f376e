// Drawing a fixture scene offscreen: the picture is not blank, things land where their
// camera projects them, courses run to the right, the 2D layer sits over the 3D view, a
// scene prepared before its first frame draws that frame as it would have been drawn, and
// skipping the faces turned away from the camera changes no pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "desktop/render/renderer.h"
#include "platform/core/engine.h"
#include "platform/drawables/drawables.h"
#include "platform/ui/ui.h"

#include "hidden_gl_window.h"

using namespace sb;

// Shaders compiled by Mesa's software renderer keep a few allocations made from their own
// generated code, which no leak report can name or suppress; this program (and only this one)
// runs without the sanitizer build's leak check. Address errors are still caught.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

constexpr int W = 320, H = 180;

struct Rgb {
    int r, g, b;
};

class Offscreen : public sbtest::HiddenGlWindowTest<W, H> {
protected:
    void SetUp() override {
        world.scenes().add("Probe", [](Scene&) {});
        world.scenes().load("Probe");
        world.frame(1.0 / 60);
        renderer = std::make_unique<app::Renderer>(std::filesystem::path(STUNTBIKE_SOURCE_DIR) / "content");
        target = std::make_unique<app::OffscreenTarget>(W, H);
    }
    void TearDown() override {
        renderer.reset();
        target.reset();
    }

    // A side-view camera at +x looking back along -x, as the ride cameras stand.
    ViewCamera& camera(Vec3 at = {10, 0, 0}) {
        auto& o = world.createObject("Camera");
        o.transform().setPosition(at);
        o.transform().setLocalAnglesDegrees({0, -90, 0});
        auto& c = o.addComponent<ViewCamera>();
        c.fieldOfView = 60;
        c.background = {0.2f, 0.3f, 0.9f, 1};
        return c;
    }
    MeshDrawable& box(const std::string& name, Vec3 at, Color color, Vec3 size = Vec3(1)) {
        auto& o = world.createObject(name);
        o.transform().setPosition(at);
        auto& m = o.addComponent<MeshDrawable>();
        m.size = size;
        m.color = color;
        return m;
    }
    // A bike figure with its two wheels' objects, 1.4 m apart.
    BikeFigure& bikeFigure(Vec3 at) {
        auto& bike = world.createObject("Bike");
        bike.transform().setPosition(at);
        auto& front = world.createObject("Front", &bike);
        front.transform().setLocalPosition({0, -0.3f, 0.7f});
        auto& rear = world.createObject("Rear", &bike);
        rear.transform().setLocalPosition({0, -0.3f, -0.7f});
        auto& figure = bike.addComponent<BikeFigure>();
        figure.frontWheel = &front;
        figure.rearWheel = &rear;
        return figure;
    }
    void draw() {
        renderer->drawFrame(world, *target);
        pixels = target->readPixels();
    }
    // Pixel from the bottom-left corner, as projections count.
    Rgb at(int x, int y) const {
        const unsigned char* p = &pixels[(static_cast<std::size_t>(H - 1 - y) * W + x) * 4];
        return {p[0], p[1], p[2]};
    }
    static bool reddish(Rgb c) { return c.r > 80 && c.r > 2 * c.g && c.r > 2 * c.b; }
    static bool greenish(Rgb c) { return c.g > 80 && c.g > 2 * c.r && c.g > 2 * c.b; }

    World world;
    std::unique_ptr<app::Renderer> renderer;
    std::unique_ptr<app::OffscreenTarget> target;
    std::vector<unsigned char> pixels;
};

TEST_F(Offscreen, AKnownObjectLandsWhereItsCameraProjectsIt) {
    camera();
    box("Red", {0, 0, 0}, {1, 0, 0, 1});
    box("Green", {0, 1.5f, 4}, {0, 1, 0, 1}, Vec3(0.6f));
    draw();
    ASSERT_TRUE(renderer->lastCamera());
    const app::CameraView& view = *renderer->lastCamera();

    glm::vec3 red = view.project({0, 0, 0});
    EXPECT_NEAR(red.x, W / 2.0, 0.5);
    EXPECT_NEAR(red.y, H / 2.0, 0.5);
    EXPECT_TRUE(reddish(at(int(red.x), int(red.y))));

    glm::vec3 green = view.project({0, 1.5f, 4});
    // Along the course is to the right on screen, up is up.
    EXPECT_GT(green.x, W * 0.6);
    EXPECT_GT(green.y, H * 0.6);
    EXPECT_TRUE(greenish(at(int(green.x), int(green.y))));
    // Halfway between them is sky.
    glm::vec3 between = view.project({0, 0.75f, 2});
    Rgb sky = at(int(between.x), int(between.y));
    EXPECT_FALSE(reddish(sky) || greenish(sky));
    EXPECT_GT(sky.b, sky.r);
}

TEST_F(Offscreen, ThePictureIsNotBlankAndHidesWhatIsBehind) {
    camera();
    box("Far", {-5, 0, 0}, {0, 1, 0, 1}, Vec3(3));
    box("Near", {0, 0, 0}, {1, 0, 0, 1});
    draw();
    std::set<int> colours;
    for (int y = 0; y < H; y += 4)
        for (int x = 0; x < W; x += 4) {
            Rgb c = at(x, y);
            colours.insert((c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16));
        }
    EXPECT_GT(colours.size(), 8u);
    EXPECT_TRUE(reddish(at(W / 2, H / 2)));        // the near box covers the far one
    EXPECT_TRUE(greenish(at(W / 2 + 12, H / 2)));  // the far, bigger box shows beside it
}

TEST_F(Offscreen, WithoutACameraTheGroundIsPlainAndTheUiStillDraws) {
    auto& panel = world.createObject("Panel");
    auto& rect = panel.addComponent<ScreenRect>();
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.pivot = {0, 0};
    rect.size = {640, 360};  // the bottom-left quarter of the reference canvas
    panel.addComponent<Image>().color = {0, 1, 0, 1};
    draw();
    EXPECT_TRUE(greenish(at(W / 4, H / 4)));
    Rgb outside = at(W * 3 / 4, H * 3 / 4);
    EXPECT_FALSE(greenish(outside));
    EXPECT_LT(outside.r + outside.g + outside.b, 120);
}

TEST_F(Offscreen, AWholePictureTurnsWithItsObject) {
    auto& bar = world.createObject("Spinner");
    auto& rect = bar.addComponent<ScreenRect>();
    rect.size = {40, 600};  // a tall bar through the middle of the screen
    bar.addComponent<Image>().color = {0, 1, 0, 1};
    draw();
    EXPECT_TRUE(greenish(at(W / 2, H / 2 + 60)));
    EXPECT_FALSE(greenish(at(W / 2 - 60, H / 2)));
    bar.transform().setLocalAnglesDegrees({0, 0, 90});
    draw();
    EXPECT_FALSE(greenish(at(W / 2, H / 2 + 60)));
    EXPECT_TRUE(greenish(at(W / 2 - 60, H / 2)));
    EXPECT_TRUE(greenish(at(W / 2 + 60, H / 2)));
}

TEST_F(Offscreen, CourseProfilesShowTheirGrassAndEarth) {
    camera({12, 1, 4});
    auto& ground = world.createObject("Ground").addComponent<ProfileDrawable>();
    ground.points = {{0, 0, -20}, {0, 0, 20}, {0, 2, 30}};
    ground.surfaceColor = {0, 1, 0, 1};
    ground.color = {0.5f, 0.3f, 0.1f, 1};
    draw();
    const app::CameraView& view = *renderer->lastCamera();
    // Just below the riding surface straight ahead: the grass strip, facing the camera.
    glm::vec3 grass = view.project({3, -0.1f, 4});
    EXPECT_TRUE(greenish(at(int(grass.x), int(grass.y))));
    glm::vec3 earth = view.project({3, -1.5f, 4});
    Rgb e = at(int(earth.x), int(earth.y));
    EXPECT_TRUE(e.r > e.b && e.g > e.b) << e.r << " " << e.g << " " << e.b;
    EXPECT_EQ(renderer->scene().lastList().meshes.size(), 2u);
}

TEST_F(Offscreen, ABikeFigureStandsOnItsWheels) {
    camera({6, 0.5f, 0});
    BikeFigure& figure = bikeFigure({0, 0.5f, 0});
    figure.wheelRadius = 0.35f;
    SceneObject& front = *figure.frontWheel.get();
    draw();
    EXPECT_GT(renderer->scene().lastList().meshes.size(), 15u);
    const app::CameraView& view = *renderer->lastCamera();
    // The tyre's rubber, just inside the rim at the bottom of the front wheel.
    glm::vec3 tyre = view.project(front.transform().position() + Vec3(0, -0.3f, 0));
    Rgb t = at(int(tyre.x), int(tyre.y));
    EXPECT_LT(t.r + t.g + t.b, 150) << t.r << " " << t.g << " " << t.b;
    // The figure's box reaches from below the wheels to above the rider's head.
    Bounds b = figure.worldBounds();
    EXPECT_LT(b.min().y, 0.0f);
    EXPECT_GT(b.max().y, 1.5f);
}

}  // namespace

TEST_F(Offscreen, APreparedFirstFrameIsThePictureOfAnUnpreparedOne) {
    camera();
    box("Red", {0, 0, 0}, {1, 0, 0, 1});
    box("Green", {-3, 1, 2}, {0, 1, 0, 0.5f});
    auto& panel = world.createObject("Panel");
    panel.addComponent<ScreenRect>().size = {400, 200};
    panel.addComponent<Image>().color = {0.2f, 0.2f, 0.9f, 0.7f};
    auto unprepared = std::make_unique<app::Renderer>(std::filesystem::path(STUNTBIKE_SOURCE_DIR) / "content");
    app::OffscreenTarget other(W, H);
    unprepared->drawFrame(world, other);
    std::vector<unsigned char> expected = other.readPixels();
    renderer->prepareNewScene(world, *target);
    draw();
    EXPECT_EQ(pixels, expected);
}

// Under a panel's opaque middle the 3D view's big drawings are drawn through bands around the
// middle, small ones once through it: a small solid box across the middle's bottom-left
// corner, a big see-through one across its top-left corner and a sticker across its right
// edge show wherever they reach outside it, each pixel drawn once, and the picture is the one
// drawn through the middle.
TEST_F(Offscreen, AViewDrawnAroundAnOpaquePanelIsThePictureDrawnThroughIt) {
    camera();
    box("AcrossTheCorner", {0, -2.9f, -5.1f}, {1, 0, 0, 1}, Vec3(3));
    box("AcrossTheTopCorner", {0, 2.9f, -5.1f}, {0, 1, 0, 0.5f}, Vec3(5));
    box("Hidden", {-4, 0, 0}, {0, 0, 1, 1});
    auto& sticker = world.createObject("Sticker");
    sticker.transform().setPosition({1, 0, 5.1f});
    sticker.transform().setLocalAnglesDegrees({0, -90, 0});
    auto& picture = sticker.addComponent<SpriteDrawable>();
    picture.sprite = {"stickers/bolt"};
    picture.size = {2, 2};
    auto& panel = world.createObject("Panel");
    panel.addComponent<ScreenRect>().size = {640, 360};  // the middle half of the window each way
    auto& image = panel.addComponent<Image>();
    image.sprite = {"ui/panel"};
    image.color = {0.96f, 0.95f, 0.91f, 1};

    draw();
    std::vector<unsigned char> around = pixels;
    const app::PixelBox& hole = renderer->scene().lastHole();
    ASSERT_FALSE(hole.empty());
    EXPECT_GT(hole.x1 - hole.x0, W / 3);
    EXPECT_GT(hole.y1 - hole.y0, H / 3);
    // The corner's box reaches into the middle, and shows beside the panel and below it.
    glm::vec3 corner = renderer->lastCamera()->project({0, -2.9f, -5.1f});
    EXPECT_LT(corner.x, float(hole.x0));
    EXPECT_GT(corner.x + 20, float(hole.x0));
    EXPECT_LT(corner.y, float(hole.y0));
    EXPECT_GT(corner.y + 20, float(hole.y0));
    EXPECT_TRUE(reddish(at(W / 4 - 6, H / 4 + 12)));
    EXPECT_TRUE(reddish(at(W / 4 + 12, H / 4 - 6)));

    renderer->scene().drawAroundHidden = false;
    draw();
    EXPECT_TRUE(renderer->scene().lastHole().empty());
    EXPECT_EQ(around, pixels);
}

// Every kind of solid the game draws, some of them mirrored by their object's scale (which
// turns the corners' order on the screen over): the picture without the faces turned away
// from the camera is the picture with them.
TEST_F(Offscreen, SkippingTheFacesTurnedAwayKeepsThePicture) {
    camera({14, 3, 1});
    box("Box", {0, 0, -6}, {0.9f, 0.2f, 0.2f, 1}, {1.5f, 1, 2});
    box("MirroredBox", {0, 2.5f, -6}, {0.2f, 0.2f, 0.9f, 1}, {-1.5f, 1, 2}).transform().setLocalAnglesDegrees({20, 30, 0});
    box("Sphere", {0, 3, -2}, {0.9f, 0.9f, 0.2f, 1}, Vec3(1.6f)).shape = MeshShape::Sphere;
    auto& post = box("Cylinder", {0, 0.5f, 5}, {0.6f, 0.6f, 0.6f, 1}, {0.8f, 3, 0.8f});
    post.shape = MeshShape::Cylinder;
    post.transform().setLocalScale({1, 1, -1});
    auto& ground = world.createObject("Ground").addComponent<ProfileDrawable>();
    ground.points = {{0, -1, -12}, {0, -1, -2}, {0, -0.2f, 3}, {0, -1, 12}};
    auto& loopObject = world.createObject("Loop");
    loopObject.transform().setPosition({0, -1, 2});
    auto& loop = loopObject.addComponent<ProfileDrawable>();
    loop.style = ProfileStyle::Band;
    loop.closed = true;
    loop.depth = 0.4f;
    loop.width = 2;
    for (int i = 0; i < 16; ++i) {
        float a = 6.2831853f * float(i) / 16;
        loop.points.push_back({0, 2.5f - 2.5f * std::cos(a), 2.5f * std::sin(a)});
    }
    auto& kickerObject = world.createObject("MirroredKicker");
    kickerObject.transform().setPosition({0, -0.8f, -3});
    kickerObject.transform().setLocalScale({1, 1, -1});
    auto& kicker = kickerObject.addComponent<ProfileDrawable>();
    kicker.style = ProfileStyle::Solid;
    kicker.width = 3;
    kicker.points = {{0, 0, 0}, {0, 1.2f, 3}, {0, 0, 3}};  // clockwise in (z, y)
    bikeFigure({1, 0.2f, 8});

    draw();
    std::vector<unsigned char> skipped = pixels;
    renderer->scene().skipFacesTurnedAway = false;
    draw();
    EXPECT_EQ(skipped, pixels);
    EXPECT_GT(renderer->scene().lastList().meshes.size(), 20u);
}
