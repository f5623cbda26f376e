// Steering the screens with the keys and a controller: the focus moves among the widgets the
// pointer could reach, Enter presses, Esc takes the topmost way back, the continue button
// answers every key and a click, the ride keeps its keys, and a lost focus pauses a ride.
#include <gtest/gtest.h>

#include "desktop/input/screen_steering.h"
#include "platform/appservices/app_settings.h"
#include "platform/core/engine.h"
#include "platform/ui/ui.h"

using namespace sb;

namespace {

class Panel : public Behaviour {
    SB_COMPONENT(Panel)
public:
    std::vector<std::string> ran;
    void Play() { ran.push_back("Play"); }
    void Garage() { ran.push_back("Garage"); }
    void BackBtn() { ran.push_back("BackBtn"); }
    void ResumeBtn() { ran.push_back("ResumeBtn"); }
    void PauseBtn() { ran.push_back("PauseBtn"); }
    void Boost() { ran.push_back("Boost"); }
    void TabToContinue() { ran.push_back("TabToContinue"); }
    void Next() { ran.push_back("Next"); }
    void SkipIntro() { ran.push_back("SkipIntro"); }
    void RestartAtOnce() { ran.push_back("RestartAtOnce"); }
    static void describe(Describe<Panel>& d) {
        d.op("Play", &Panel::Play)
            .op("Garage", &Panel::Garage)
            .op("BackBtn", &Panel::BackBtn)
            .op("ResumeBtn", &Panel::ResumeBtn)
            .op("PauseBtn", &Panel::PauseBtn)
            .op("Boost", &Panel::Boost)
            .op("TabToContinue", &Panel::TabToContinue)
            .op("Next", &Panel::Next)
            .op("SkipIntro", &Panel::SkipIntro)
            .op("RestartAtOnce", &Panel::RestartAtOnce);
    }
};

class Steering : public ::testing::Test {
protected:
    World world;
    Panel* panel = nullptr;
    std::unique_ptr<app::ScreenSteering> steering;

    void SetUp() override {
        world.scenes().add("T", [](Scene&) {});
        world.scenes().load("T");
        world.frame(1.0 / 60);
        panel = &world.createObject("Panel").addComponent<Panel>();
        app::SteeringHints hints;
        hints.ridingControls = {"PauseBtn", "Boost"};
        hints.backs = {"BackBtn", "ResumeBtn", "PauseBtn"};
        hints.continues = {"TabToContinue"};
        hints.onwards = {"Next", "Garage"};
        hints.pauses = {"PauseBtn"};
        hints.skips = {"SkipIntro"};
        hints.restarts = {"RestartAtOnce"};
        steering = std::make_unique<app::ScreenSteering>(world, hints, [] { return app::UiCanvas::forWindow(1280, 720); });
    }
    SceneObject& widget(const std::string& name, Vec2 centre, Vec2 size) {
        auto& o = world.createObject(name);
        auto& r = o.addComponent<ScreenRect>();
        r.anchorMin = r.anchorMax = r.pivot = {0, 0};
        r.offset = centre - size * 0.5f;
        r.size = size;
        o.addComponent<Image>();
        return o;
    }
    Button& button(const std::string& op, Vec2 centre, Vec2 size = {200, 80}) {
        auto& b = widget(op + "Button", centre, size).addComponent<Button>();
        b.onPress = {{panel, op, {}}};
        return b;
    }
    // A shade over the whole screen, as a dialog puts up.
    SceneObject& shade() {
        auto& o = widget("Shade", {640, 360}, {1280, 720});
        o.findComponent<Image>()->color = {0, 0, 0, 0.6f};
        return o;
    }
    UiKeys& keys() { return *world.service<UiKeys>(); }
    void press(std::initializer_list<UiKey> ks) {
        for (UiKey k : ks) {
            keys().press(k);
            steering->input();
        }
    }
    std::string focused() { return keys().focus ? keys().focus->name() : ""; }
};

TEST_F(Steering, TheArrowsShowTheFocusOnTheMainButtonThenMoveItThatWay) {
    button("Play", {640, 400}, {360, 100});
    button("Garage", {640, 250});
    button("BackBtn", {100, 650}, {88, 88});
    // An input() without a key must not bring up the focus. The first arrow then only shows it,
    // and moving starts with the second.
    steering->input();
    EXPECT_FALSE(keys().focusShown);
    press({UiKey::Down});
    EXPECT_TRUE(keys().focusShown);
    EXPECT_EQ(focused(), "PlayButton");  // the biggest first
    press({UiKey::Down});
    EXPECT_EQ(focused(), "GarageButton");
    press({UiKey::Down});
    EXPECT_EQ(focused(), "GarageButton");  // nothing further down
    // From Garage at height 250 the first Up reaches Play at 400 and the second reaches BackBtn at
    // 650, although that one lies far to the left. Enter then runs the op of the focused button
    // alone.
    press({UiKey::Up, UiKey::Up, UiKey::Enter});
    EXPECT_EQ(focused(), "BackBtnButton");
    EXPECT_EQ(panel->ran, std::vector<std::string>{"BackBtn"});
    steering->pointerUsed();
    EXPECT_FALSE(keys().focusShown);
}

TEST_F(Steering, EscTakesTheTopmostWayBackAndAPanelWithoutOneStays) {
    button("Play", {640, 400});
    press({UiKey::Escape});
    EXPECT_TRUE(panel->ran.empty());  // no way back
    button("BackBtn", {100, 650});
    auto& resume = button("ResumeBtn", {640, 200});
    press({UiKey::PadB});
    EXPECT_EQ(panel->ran, std::vector<std::string>{"ResumeBtn"});  // the last drawn is on top
    // With ResumeBtn switched off, the next way back down takes over, so a hidden button must not
    // swallow Esc.
    resume.object().setSwitchedOn(false);
    press({UiKey::Escape});
    EXPECT_EQ(panel->ran.back(), "BackBtn");
    // A dialog that asks for an answer covers the screen and has no way back: Esc leaves it.
    panel->ran.clear();
    // The order matters: the shade comes after BackBtn and covers it, and the new Play button
    // comes after the shade and stays in reach.
    shade();
    button("Play", {640, 360});
    press({UiKey::Escape, UiKey::PadBack});
    EXPECT_TRUE(panel->ran.empty());
    press({UiKey::Down});
    EXPECT_EQ(focused(), "PlayButton");  // the covered ones are out of reach
}

TEST_F(Steering, EscOnAResultPanelWithoutAWayBackTakesItsWayOn) {
    auto& next = button("Next", {640, 300});
    button("Garage", {440, 300});
    press({UiKey::PadStart});
    EXPECT_TRUE(panel->ran.empty());  // Start is no way out of a result panel
    press({UiKey::Escape});
    EXPECT_EQ(panel->ran, std::vector<std::string>{"Next"});  // the hints' order, not the drawing's
    press({UiKey::PadB, UiKey::PadBack});
    EXPECT_EQ(panel->ran.size(), 3u);
    next.object().setSwitchedOn(false);
    press({UiKey::Escape});
    EXPECT_EQ(panel->ran.back(), "Garage");
    // A way back (a close button), where there is one, comes first.
    panel->ran.clear();
    button("BackBtn", {1200, 650}, {56, 56});
    press({UiKey::Escape});
    EXPECT_EQ(panel->ran, std::vector<std::string>{"BackBtn"});
}

TEST_F(Steering, EveryKeyAndAClickTapToContinue) {
    button("TabToContinue", {640, 300}, {460, 96});
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    for (const Case& c :
         {Case{"Enter", [&] { press({UiKey::Enter}); }}, Case{"Space", [&] { press({UiKey::Space}); }},
          Case{"A", [&] { press({UiKey::PadA}); }}, Case{"Start", [&] { press({UiKey::PadStart}); }}, Case{"a click anywhere", [&] {
                                                                                                               steering->input();
                                                                                                               steering->clickedNowhere();
                                                                                                           }}}) {
        SCOPED_TRACE(c.what);
        panel->ran.clear();
        c.act();
        EXPECT_EQ(panel->ran, std::vector<std::string>{"TabToContinue"});
    }
}

TEST_F(Steering, DuringARideTheKeysRideAndEscPauses) {
    button("PauseBtn", {60, 660}, {92, 92});
    button("Boost", {1200, 360}, {130, 130});
    // With nothing but riding controls on the screen, the arrow must not show the focus, and Space
    // and Enter must press nothing.
    press({UiKey::Down, UiKey::Space, UiKey::Enter});
    EXPECT_TRUE(steering->riding());
    EXPECT_FALSE(keys().focusShown);
    EXPECT_TRUE(panel->ran.empty());  // Space boosts the bike, not the focused button
    press({UiKey::Escape});
    EXPECT_EQ(panel->ran, std::vector<std::string>{"PauseBtn"});
    // The pause panel covers the ride: its buttons steer.
    shade();
    button("ResumeBtn", {640, 360});
    // The ride ends with this input(), which finds the shade over the riding controls and a
    // ResumeBtn on top of it.
    steering->input();
    EXPECT_FALSE(steering->riding());
}

TEST_F(Steering, LosingTheWindowsFocusPausesARunningRideOnly) {
    struct Case {
        const char* what;
        bool paused, panelUp, optionOn;
        bool pauses;
    };
    // The first row is the one that pauses. Each of the others changes a single condition from it,
    // so a failing row names the condition that was ignored.
    for (Case c : {Case{"riding", false, false, true, true}, Case{"paused already", true, false, true, false},
                   Case{"a result panel up", false, true, true, false}, Case{"the option off", false, false, false, false}}) {
        SCOPED_TRACE(c.what);
        panel->ran.clear();
        // Collects the widgets of this row for removal at its end, because the rows share one
        // world.
        std::vector<SceneObject*> made{&button("PauseBtn", {60, 660}, {92, 92}).object()};
        // The comma keeps both additions under the one if. The shade is made first so that Play
        // lies on top of it.
        if (c.panelUp) made.push_back(&shade()), made.push_back(&button("Play", {640, 360}).object());
        world.setTimeScale(c.paused ? 0 : 1);
        auto settings = std::make_shared<AppSettings>();
        settings->pauseWhenFocusLost = c.optionOn;
        world.provide(settings);
        // The steering sees the row's screen once before the focus goes and once after. The
        // presses are counted when both have run.
        steering->input();
        keys().loseFocus();
        steering->input();
        EXPECT_EQ(panel->ran.size(), c.pauses ? 1u : 0u);
        // Without this the PauseBtn and shade of one row would still be on the screen in the next.
        for (SceneObject* o : made) world.destroy(*o);
        world.frame(1.0 / 60);
    }
}

TEST_F(Steering, LeftAndRightMoveAFocusedSlider) {
    auto& o = widget("Age", {640, 400}, {560, 56});
    auto& s = o.addComponent<Slider>();
    s.maxValue = 100;
    s.integersOnly = true;
    // The button is kept smaller than the slider, 100 by 60 against 560 by 56, because the first
    // arrow picks the biggest widget and the test needs the slider.
    button("Play", {640, 250}, {100, 60});
    press({UiKey::Down});
    EXPECT_EQ(focused(), "Age");
    // Three steps up and one down leave 2, one unit for each key. Up and Down are not taken by the
    // slider, so the next Down still leaves it for Play.
    press({UiKey::Right, UiKey::Right, UiKey::Right, UiKey::Left});
    EXPECT_FLOAT_EQ(s.value, 2);
    press({UiKey::Down, UiKey::Enter});
    EXPECT_EQ(panel->ran, std::vector<std::string>{"Play"});
}

TEST_F(Steering, APanelOpensWithTheFocusOnItsMainButtonSoTheFirstEnterPressesIt) {
    button("Play", {640, 400}, {360, 100});
    button("Garage", {640, 250});
    steering->input();
    EXPECT_FALSE(keys().focusShown);  // nothing shows before the keys are used
    press({UiKey::Enter});
    EXPECT_EQ(panel->ran, std::vector<std::string>{"Play"});
    // A dialog comes up over it: its main button, not the biggest, has the focus at once, even
    // after the pointer was used.
    steering->pointerUsed();
    shade();
    button("BackBtn", {640, 200}, {400, 100});
    button("Garage", {640, 360}).focusFirst = true;
    steering->input();
    EXPECT_EQ(focused(), "GarageButton");
    press({UiKey::Enter});
    EXPECT_EQ(panel->ran.back(), "Garage");
    // Once the pointer is used again the first arrow shows the focus where it stands; the next
    // one moves it.
    steering->pointerUsed();
    press({UiKey::Down});
    EXPECT_EQ(focused(), "GarageButton");
    press({UiKey::Down});
    EXPECT_EQ(focused(), "BackBtnButton");
}

TEST_F(Steering, AHeldArrowRepeatsAfterADelayAtTheDesktopsRate) {
    UiKeys k;
    k.hold(UiKey::Right, 10);
    EXPECT_EQ(k.takePresses(10).size(), 1u);  // the press itself
    EXPECT_TRUE(k.takePresses(10 + UiKeys::kRepeatDelay - 0.01).empty());
    EXPECT_EQ(k.takePresses(10 + UiKeys::kRepeatDelay).size(), 1u);
    // A long frame brings every repeat that fell due in it.
    EXPECT_EQ(k.takePresses(10 + UiKeys::kRepeatDelay + 3.5 * UiKeys::kRepeatPeriod).size(), 3u);
    k.release(UiKey::Right);
    EXPECT_TRUE(k.takePresses(20).empty());
    // Losing the window's focus lets go of every key.
    k.hold(UiKey::Left, 30);
    k.loseFocus();
    EXPECT_EQ(k.takePresses(40).size(), 1u);
}

TEST_F(Steering, HeldRightRunsAFocusedSliderOn) {
    auto& o = widget("Age", {640, 400}, {560, 56});
    auto& s = o.addComponent<Slider>();
    s.maxValue = 100;
    s.integersOnly = true;
    press({UiKey::Down});
    keys().hold(UiKey::Right, world.realTime());
    for (int i = 0; i < 60; ++i) {  // one second
        world.frame(1.0 / 60);
        steering->input();
    }
    keys().release(UiKey::Right);
    // The press, then a repeat every 1/25 s from half a second on: 1 + 13.
    EXPECT_FLOAT_EQ(s.value, 14);
}

TEST_F(Steering, AnyKeySkipsAnIntroAndTheRestartKeyRestartsWhereverItsButtonIs) {
    struct Case {
        const char* what;
        UiKey key;
    };
    for (Case c :
         {Case{"a letter", UiKey::Other}, Case{"Esc", UiKey::Escape}, Case{"an arrow", UiKey::Down}, Case{"the pad's A", UiKey::PadA}}) {
        SCOPED_TRACE(c.what);
        auto& skip = button("SkipIntro", {640, 360}, {1280, 720});
        panel->ran.clear();
        press({c.key});
        EXPECT_EQ(panel->ran, std::vector<std::string>{"SkipIntro"});
        EXPECT_FALSE(keys().focusShown);
        world.destroy(skip.object());
        world.frame(1.0 / 60);
    }
    // The restart button has no place on screen: the keys press it through a ride and a pause.
    panel->ran.clear();
    button("BackBtn", {100, 650});
    press({UiKey::Backspace});
    EXPECT_EQ(panel->ran, std::vector<std::string>{"BackBtn"});  // no restart here: it goes back
    auto& restart = world.createObject("RestartKey").addComponent<Button>();
    restart.onPress = {{panel, "RestartAtOnce", {}}};
    press({UiKey::Backspace, UiKey::PadBack});
    EXPECT_EQ(panel->ran, (std::vector<std::string>{"BackBtn", "RestartAtOnce", "RestartAtOnce"}));
    press({UiKey::Other});
    EXPECT_EQ(panel->ran.size(), 3u);  // a letter means nothing here
}

}  // namespace
