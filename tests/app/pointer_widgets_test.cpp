// Buttons and sliders under the window's pointer.
#include <gtest/gtest.h>

#include "desktop/input/pointer_widgets.h"
#include "platform/core/engine.h"
#include "platform/ui/ui.h"
#include "support/probe.h"

using namespace sb;
using sbtest::Probe;

namespace {

class PointerOnWidgets : public ::testing::Test {
protected:
    World world;
    app::PointerWidgets widgets;
    // A window twice the reference size: one reference pixel is two window pixels.
    app::UiCanvas canvas = app::UiCanvas::forWindow(2560, 1440);
    // Points at a component that belongs to `world`; set in SetUp and valid as long as its object
    // lives.
    Probe* probe = nullptr;

    // A scene is loaded and one frame run first, so that the objects of the tests are created in a
    // running scene.
    void SetUp() override {
        world.scenes().add("T", [](Scene&) {});
        world.scenes().load("T");
        world.frame(1.0 / 60);
        probe = &world.createObject("Target").addComponent<Probe>();
    }
    // A widget object centred at (x, y) of the reference canvas.
    SceneObject& widget(const std::string& name, Vec2 centre, Vec2 size, SceneObject* parent = nullptr) {
        // Without a parent, the widget hangs from the canvas's lower left corner, so its offset is
        // its centre in reference pixels. With a parent it is stretched over the whole of it, and
        // the centre and size passed in are overwritten.
        auto& o = world.createObject(name, parent);
        auto& r = o.addComponent<ScreenRect>();
        r.anchorMin = r.anchorMax = {0, 0};
        r.offset = centre;
        r.size = size;
        if (parent) {
            r.anchorMin = {0, 0};
            r.anchorMax = {1, 1};
            r.offset = {0, 0};
            r.size = {0, 0};
        }
        return o;
    }
    Button& button(const std::string& name, Vec2 centre, const std::string& op = "Count") {
        auto& o = widget(name, centre, {200, 80});
        o.addComponent<Image>();
        auto& b = o.addComponent<Button>();
        // A press calls the operation named `op` on the probe, whose counter is how the tests see
        // it.
        b.onPress = {{probe, op, {}}};
        return b;
    }
    // The pointer at a reference point, in window pixels from the top-left.
    void pointer(Vec2 reference, bool down, bool up, bool held) {
        PointerState s;
        // Window pixels run down from the top while the canvas runs up from the bottom, so y is
        // flipped as well as doubled: reference (400, 300) becomes (800, 1440 - 600), or (800,
        // 840).
        s.position = {reference.x * 2, 1440 - reference.y * 2};
        s.wentDown = down;
        s.wentUp = up;
        s.held = held;
        widgets.update(world, canvas, s);
    }
    // A click needs two updates, one with the button going down and one with it coming up, because
    // the widgets act on the release.
    void click(Vec2 at) {
        pointer(at, true, false, true);
        pointer(at, false, true, false);
    }
};

TEST_F(PointerOnWidgets, AButtonPressesWhenReleasedOnIt) {
    button("Play", {400, 300});
    pointer({400, 300}, true, false, true);
    EXPECT_EQ(probe->counter, 0);  // not on the way down
    EXPECT_TRUE(widgets.interaction().pressed);
    EXPECT_TRUE(widgets.interaction().pressedInside);
    // Still on the button, which spans 300 to 500 across and 260 to 340 up, so the pointer may
    // move between press and release.
    pointer({450, 310}, false, true, false);
    EXPECT_EQ(probe->counter, 1);
    EXPECT_FALSE(widgets.interaction().pressed);
}

TEST_F(PointerOnWidgets, SlidingOffBeforeReleasingCancels) {
    button("Play", {400, 300});
    pointer({400, 300}, true, false, true);
    // x = 800 is well past the button's right edge at 500, with the pointer still held.
    pointer({800, 300}, false, false, true);
    EXPECT_FALSE(widgets.interaction().pressedInside);  // drawn in its normal look again
    pointer({800, 300}, false, true, false);
    EXPECT_EQ(probe->counter, 0);
}

TEST_F(PointerOnWidgets, WhatCanBePressedAndWhatBlocks) {
    struct Case {
        const char* what;
        bool interactable, coveredByPanel, clickOnLabel;
        int presses;
    };
    for (Case c : {Case{"plain", true, false, false, 1}, Case{"not interactable", false, false, false, 0},
                   Case{"under a modal panel", true, true, false, 0}, Case{"through its label", true, false, true, 1}}) {
        SCOPED_TRACE(c.what);
        probe->counter = 0;
        auto& b = button("Btn", {600, 400});
        b.interactable = c.interactable;
        // Being a child, the label covers the whole button, so the click lands on text and has to
        // reach the button beneath it.
        auto& label = widget("Label", {0, 0}, {0, 0}, &b.object());
        label.addComponent<Text>().text = "PLAY";
        SceneObject* panel = nullptr;
        if (c.coveredByPanel) {
            // Created after the button and as large as the canvas, so it lies over the button. Its
            // image is partly see-through and must block the pointer all the same.
            panel = &widget("Modal", {640, 360}, {1280, 720});
            panel->addComponent<Image>().color = {0, 0, 0, 0.6f};
        }
        click({600, 400});
        EXPECT_EQ(probe->counter, c.presses);
        world.destroy(b.object());
        if (panel) world.destroy(*panel);
        // Runs a frame after the removals, so the next case starts without this button and panel.
        world.frame(1.0 / 60);
    }
}

TEST_F(PointerOnWidgets, ASliderFollowsThePointerFromItsTrack) {
    auto& o = widget("Volume", {640, 200}, {440, 40});
    auto& s = o.addComponent<Slider>();
    s.minValue = 0;
    s.maxValue = 10;
    s.integersOnly = true;
    // The handle (0.8 x 40 = 32 across) travels between 436 and 844.
    pointer({436, 200}, true, false, true);
    EXPECT_FLOAT_EQ(s.value, 0);
    pointer({640, 260}, false, false, true);  // off the track vertically: still dragging
    // Halfway along the handle's travel: (640 - 436) / 408 is 0.5, and 0.5 of the range 0 to 10 is
    // 5.
    EXPECT_FLOAT_EQ(s.value, 5);
    // Far beyond the end of the travel, so the value must stop at the maximum.
    pointer({2000, 200}, false, false, true);
    EXPECT_FLOAT_EQ(s.value, 10);
    pointer({436, 200}, false, true, false);
    // The release frame moves the slider too: the pointer jumped back to 436 in the same update
    // that ended the drag.
    EXPECT_FLOAT_EQ(s.value, 0);
    EXPECT_FALSE(widgets.interaction().dragged);
    pointer({640, 200}, false, false, false);  // hovering moves nothing
    EXPECT_FLOAT_EQ(s.value, 0);
}

}  // namespace
