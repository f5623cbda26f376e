// The layout check: every panel of every content scene reads at the window sizes players use,
// and the check finds each kind of fault it looks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/runs/layout_run.h"
#include "desktop/layout_check.h"
#include "platform/core/scene_file.h"

namespace {

const std::filesystem::path kSource = STUNTBIKE_SOURCE_DIR;

// Built on the first call from the content folder and then shared by the tests in this process, so
// the metrics are set up once, not for each scene and size.
app::TextMetrics& metrics() {
    static app::TextMetrics m(kSource / "content");
    return m;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

// Readiness is asserted before the loop because each measurement below relies on these metrics; a
// failure there ends the test at once instead of reporting problems scene by scene.
TEST(Layout, EveryPanelOfEveryContentSceneReadsAtEveryWindowSize) {
    ASSERT_TRUE(metrics().ready());
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(kSource / "content/scenes")) {
        if (e.path().extension() != ".json") continue;
        ++files;
        for (app::WindowSize size : app::kLayoutSizes) {
            auto problems = app::layoutProblems(e.path(), size, metrics());
            EXPECT_TRUE(problems.empty()) << joined(problems);
        }
    }
    // The count keeps the loop from passing on an empty folder, where nothing would be checked.
    // Adding or removing a scene file means changing this number.
    EXPECT_EQ(files, 4);
}

struct FaultCase {
    const char* name;
    // Only the start is compared, so a case can stop before the part of a line it doesn't want to
    // pin, as "is taller than" does.
    const char* found;  // the start of one line the check writes
};

// The fixture of faults, checked with rules that name its panels.
std::vector<std::string> faultProblems() {
    // The contents own the objects and the roots are bare pointers into them, so the contents must
    // outlive the check. The problems returned are strings of their own and stay valid afterwards.
    sb::SceneFileContents contents = sb::readSceneFile(kSource / "tests/fixtures/layout/LayoutFaults.json");
    EXPECT_TRUE(contents.problems.empty());
    std::vector<sb::SceneObject*> roots;
    for (auto& o : contents.objects)
        if (!o->parent()) roots.push_back(o.get());
    app::LayoutRules rules;
    rules.besideMediumRectangle = {"CornerDialog"};
    rules.overTheRide = {"Caption"};
    rules.besideReviewCard = {"WinBox"};
    rules.ratingPanels = {"RateStrip"};
    // "Missing" is in no scene object, which yields the RuleNamingNothing line. The second entry
    // puts SideBox up together with WinBox: SideBox isn't listed for the review card itself, yet
    // its words are expected to be reported under it.
    rules.screens = {{"Canvas", "Missing"}, {"WinBox", "SideBox"}};
    return app::checkLayout(roots, app::UiCanvas::forWindow(1280, 720), metrics(), rules);
}

class LayoutFaults : public ::testing::TestWithParam<FaultCase> {
protected:
    static std::vector<std::string> problems() { return faultProblems(); }
};

TEST_P(LayoutFaults, AreFound) {
    auto found = problems();
    bool any = std::any_of(found.begin(), found.end(), [](const std::string& l) { return l.starts_with(GetParam().found); });
    EXPECT_TRUE(any) << GetParam().found << "\nnot among:\n" << joined(found);
}

// The first field becomes the test's name, so it must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(
    EachKind, LayoutFaults,
    ::testing::Values(
        FaultCase{"WrappingLabel", "Canvas/NarrowButton/Label (text \"RESTART\") wraps on its button"},
        FaultCase{"IconOverLabel", "Canvas/IconButton/Icon (icon) overlaps Canvas/IconButton/Amount (text \"99999\")"},
        FaultCase{"NoLabelNorTooltip", "Canvas/BareButton (button) has neither a label nor a tooltip"},
        FaultCase{"TallerThanItsRectangle", "Canvas/Words (text \"A sentence far too long for the line it was given\") is taller than"},
        FaultCase{"TextOverButton", "Canvas/Over (text \"Total\") overlaps Canvas/UnderButton (button)"},
        FaultCase{"OutsideTheWindow", "Canvas/EdgeText (text \"off the edge\") is not inside the window"},
        FaultCase{"UnderTheMediumRectangle", "Canvas/CornerDialog (text \"under the ad\") is under the medium rectangle"},
        FaultCase{"OverTheBike", "Canvas/Caption (text \"JUMP!\") hides the bike in the middle of the screen"},
        FaultCase{"UnderTheReviewCardBesideAnotherPanel", "Canvas/SideBox/SideWords (text \"beside the win\") is under the review card"},
        FaultCase{"RuleNamingNothing", "the screen rules name Missing, which is not in the scene"}),
    [](const ::testing::TestParamInfo<FaultCase>& i) { return std::string(i.param.name); });

// The review card never shows while a panel that asks for a rating itself is up.
TEST(Layout, ARatingPanelIsNeverUnderTheReviewCard) {
    // The name is searched for anywhere in the line, so RateStrip may not appear as the second
    // party of an overlap either.
    for (const std::string& l : faultProblems()) EXPECT_EQ(l.find("RateStrip"), std::string::npos) << l;
}

TEST(Layout, ALabelOnItsOwnButtonAndATooltipAreInTheirPlace) {
    sb::SceneFileContents contents = sb::readSceneFile(kSource / "tests/fixtures/layout/LayoutFaults.json");
    std::vector<sb::SceneObject*> roots;
    for (auto& o : contents.objects)
        if (!o->parent()) roots.push_back(o.get());
    for (const std::string& l : app::checkLayout(roots, app::UiCanvas::forWindow(1280, 720), metrics(), {})) {
        EXPECT_EQ(l.find("TippedButton"), std::string::npos) << l;
        // The space after the last UnderButton matters: it matches the button itself, written
        // "UnderButton (button)", and not a child written "UnderButton/...".
        EXPECT_EQ(l.find("UnderButton/Label (text \"GO\") overlaps Canvas/UnderButton "), std::string::npos) << l;
    }
}

}  // namespace
