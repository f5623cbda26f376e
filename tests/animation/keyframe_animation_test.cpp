// The timeline: timed operations of the object's behaviours and keyed placements, in game time.
#include <gtest/gtest.h>

#include "platform/animation/animation.h"
#include "platform/core/engine.h"

using namespace sb;

namespace {

// Records which operation ran and when, so a test can compare both order and timing. The timeline
// knows operations by the names given in describe(), so a method missing there can't be called
// from an event.
class Countdown : public Behaviour {
    SB_COMPONENT(Countdown)
public:
    std::vector<std::pair<std::string, double>> calls;  // operation, game time of the call
    void FirstCam() { calls.push_back({"FirstCam", world().gameTime()}); }
    void SecondCam() { calls.push_back({"SecondCam", world().gameTime()}); }
    void ThirdCam() { calls.push_back({"ThirdCam", world().gameTime()}); }
    // Puts its argument into the recorded name, so "Show3" proves that the event's 3 arrived.
    void Show(int n) { calls.push_back({"Show" + std::to_string(n), world().gameTime()}); }
    static void describe(Describe<Countdown>& d) {
        d.op("FirstCam", &Countdown::FirstCam).op("SecondCam", &Countdown::SecondCam).op("ThirdCam", &Countdown::ThirdCam);
        d.op("Show", &Countdown::Show);
    }
};

// A world with one object carrying both the timeline and the behaviour it calls; operations are
// looked up among the behaviours of the timeline's own object. The references are set up in the
// order declared, so the world has to stay first.
struct Intro {
    World world;
    SceneObject& rig = world.createObject("Intro");
    Countdown& countdown = rig.addComponent<Countdown>();
    KeyframeAnimation& anim = rig.addComponent<KeyframeAnimation>();
    Intro() {
        // Out of order on purpose: they fire in time order.
        anim.events = {{2, "SecondCam", {}}, {1, "FirstCam", {}}, {3, "ThirdCam", {}}, {0, "Show", OpArgument(3)}};
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& c : countdown.calls) out.push_back(c.first);
        return out;
    }
};

}  // namespace

TEST(KeyframeAnimation, CallsTheOperationsAtTheirTimesInGameTime) {
    Intro t;
    t.world.advance(3.5, 0.05);
    ASSERT_EQ(t.names(), (std::vector<std::string>{"Show3", "FirstCam", "SecondCam", "ThirdCam"}));
    // Each fires in the first frame whose step reaches its time.
    EXPECT_NEAR(t.countdown.calls[1].second, 1.0, 0.051);
    // The tolerance is one step of 0.05 s plus a little for rounding.
    EXPECT_NEAR(t.countdown.calls[3].second, 3.0, 0.051);
    EXPECT_FALSE(t.anim.isPlaying());
    t.world.advance(2, 0.05);
    EXPECT_EQ(t.countdown.calls.size(), 4u);  // once per play
}

// Time spent disabled must not count. The timeline stops at 0.6 s, sits out five seconds, then
// reaches 1.1 s: past FirstCam at 1 and short of SecondCam at 2.
TEST(KeyframeAnimation, SlowMotionStretchesAndDisablingHolds) {
    Intro t;
    t.world.setTimeScale(0.5);
    t.world.advance(1.2, 0.05);  // 0.6 s of game time
    EXPECT_EQ(t.names(), (std::vector<std::string>{"Show3"}));
    t.anim.setEnabled(false);
    t.world.setTimeScale(1);
    t.world.advance(5, 0.05);
    EXPECT_EQ(t.names(), (std::vector<std::string>{"Show3"}));
    t.anim.setEnabled(true);  // carries on from where it stood
    t.world.advance(0.5, 0.05);
    EXPECT_EQ(t.names(), (std::vector<std::string>{"Show3", "FirstCam"}));
}

// Four seconds is past the last event at 3, so this disabling comes after the end and enabling
// starts over: two plays of four events make eight calls. Disabled midway, the timeline would
// carry on instead.
TEST(KeyframeAnimation, EnabledAgainAfterTheEndPlaysAgain) {
    Intro t;
    t.world.advance(4, 0.05);
    t.anim.setEnabled(false);
    t.anim.setEnabled(true);
    t.world.advance(4, 0.05);
    EXPECT_EQ(t.countdown.calls.size(), 8u);
}

TEST(KeyframeAnimation, UnknownOperationIsAnErrorLine) {
    World world;
    auto& o = world.createObject("Cutscene");
    auto& anim = o.addComponent<KeyframeAnimation>();
    anim.events = {{0, "Nowhere", {}}};
    // Captured only after the setup, so the count below covers the run alone. Ten frames pass and
    // still just one line appears, because the event is tried once.
    CapturedLog log;
    world.advance(0.5, 0.05);
    EXPECT_TRUE(log.containsError("KeyframeAnimation on \"Cutscene\": no behaviour here has the operation \"Nowhere\""));
    EXPECT_EQ(log.lines().size(), 1u);
}

// One second is halfway between the keys at 0 and 2, so z is half of 10 and the turn half of 90
// degrees.
TEST(KeyframeAnimation, MovesTheObjectThroughItsKeys) {
    World world;
    auto& o = world.createObject("Rider");
    auto& anim = o.addComponent<KeyframeAnimation>();
    anim.keys = {{0, {0, 0, 0}, {0, 0, 0}}, {2, {0, 0, 10}, {0, 90, 0}}};
    world.advance(1.0, 0.05);  // one second in
    EXPECT_NEAR(o.transform().localPosition().z, 5, 1e-3);
    EXPECT_NEAR(o.transform().localAnglesDegrees().y, 45, 1e-2);
    world.advance(3, 0.05);
    EXPECT_NEAR(o.transform().localPosition().z, 10, 1e-4);  // holds the last key
}
