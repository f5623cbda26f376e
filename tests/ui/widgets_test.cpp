/*
 * Checks when a button runs its bindings, how a slider limits and reports its value, and how long
 * a sound source counts as playing. Button and slider act through bindings that name a component
 * and one of its operations, and a Probe's counter shows which calls arrived. The sound test moves
 * the world's clock forward and asks the source after each step.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/ui/ui.h"
#include "support/probe.h"

using namespace sb;
using sbtest::Probe;

namespace {

// Every test starts in a world with an empty scene loaded and one frame already run.
class Widgets : public ::testing::Test {
protected:
    World world;
    void SetUp() override {
        world.scenes().add("T", [](Scene&) {});
        world.scenes().load("T");
        world.frame(1.0 / 60);
    }
};

TEST_F(Widgets, ButtonRunsItsBindingsOnlyWhenActiveAndInteractable) {
    auto& target = world.createObject("Target");
    auto& probe = target.addComponent<Probe>();
    auto& panel = world.createObject("Panel");
    auto& button = world.createObject("Btn", &panel).addComponent<Button>();
    // Count adds 1 and Add adds 10, so 11 proves that both bindings ran, once each.
    button.onPress = {{&probe, "Count", {}}, {&probe, "Add", 10}};

    struct Case {
        bool panelActive, interactable, enabled, runs;
    };
    // Each failing case turns off one condition alone. The panel is the button's parent, so
    // switching it off must silence the button too.
    for (Case c :
         {Case{true, true, true, true}, Case{false, true, true, false}, Case{true, false, true, false}, Case{true, true, false, false}}) {
        panel.setSwitchedOn(c.panelActive);
        button.interactable = c.interactable;
        button.setEnabled(c.enabled);
        probe.counter = 0;
        EXPECT_EQ(button.press(), c.runs);
        EXPECT_EQ(probe.counter, c.runs ? 11 : 0);
    }
}

TEST_F(Widgets, SliderClampsRoundsAndReportsChanges) {
    auto& probe = world.createObject("Target").addComponent<Probe>();
    auto& slider = world.createObject("Age").addComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = 99;
    slider.integersOnly = true;
    slider.onValueChanged = {{&probe, "Count", {}}};
    slider.setValue(18.7f);
    EXPECT_FLOAT_EQ(slider.value, 19);
    slider.setValue(19.2f);  // same whole number: no change to report
    slider.setValue(250);
    EXPECT_FLOAT_EQ(slider.value, 99);
    // Only the moves to 19 and to 99 are reported; 19.2 rounds to the value already held.
    EXPECT_EQ(probe.counter, 2);
}

TEST_F(Widgets, SoundSourcePlaysForItsClipsLengthAndOneShotsOverlap) {
    auto& source = world.createObject("Sound").addComponent<SoundSource>();
    world.frame(1.0 / 60);  // started
    source.clip = {"jingle", 1.0f};
    source.play();
    EXPECT_TRUE(source.isPlaying());
    world.advance(0.5);
    EXPECT_TRUE(source.isPlaying());
    SoundListener::of(world).paused = true;  // a paused listener stops the clock of every source
    world.advance(2);
    EXPECT_TRUE(source.isPlaying());
    SoundListener::of(world).paused = false;
    // 0.5 s before the pause and 0.6 s now pass the clip's one second; the 2 s while paused do not
    // count.
    world.advance(0.6);
    EXPECT_FALSE(source.isPlaying());

    source.playOneShot({"bottle", 0.5f});
    source.playOneShot({"bottle", 0.5f});
    EXPECT_EQ(source.oneShots().size(), 2u);
    EXPECT_EQ(source.oneShotCount("bottle"), 2);
    // One-shots are tracked apart from the main clip, so they do not make the source count as
    // playing.
    EXPECT_FALSE(source.isPlaying());

    source.loop = true;
    source.play();
    // Three times the clip's length: a looping source goes on until it is stopped.
    world.advance(3);
    EXPECT_TRUE(source.isPlaying());
    source.stop();
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
