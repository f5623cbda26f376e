#include <gtest/gtest.h>

#include "app/script/script.h"

using app::script::parse;
using app::script::ScriptError;

namespace {

std::string errorOf(const std::string& text) {
    try {
        parse("t.script", text);
    } catch (const ScriptError& e) {
        return e.what();
    }
    return "no error";
}

TEST(ScriptParser, ReadsWordsTextsEscapesAndComments) {
    auto s = parse("t.script", "# a comment\n\nexpect text name:Coins \"say \\\"hi\\\" \\\\ # not a comment\"  # comment\n");
    ASSERT_EQ(s.commands.size(), 1u);
    const auto& c = s.commands[0];
    EXPECT_EQ(c.line, 3);
    EXPECT_EQ(c.name, "expect");
    ASSERT_EQ(c.args.size(), 3u);
    EXPECT_EQ(c.args[1].text, "name:Coins");
    EXPECT_TRUE(c.args[2].quoted);
    EXPECT_EQ(c.args[2].text, "say \"hi\" \\ # not a comment");
}

TEST(ScriptParser, ErrorsNameTheFileLineAndWhatWasWrong) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"dance now", "t.script:1: unknown command 'dance'"},
        {"advance", "t.script:1: advance takes a number of seconds"},
        {"advance soon", "t.script:1: the seconds must be a number, not 'soon'"},
        {"frames 2.5", "t.script:1: the number of frames must be a whole number, not '2.5'"},
        {"\nexpect text name:X unquoted", "t.script:2: the expected text must be a text in double quotes"},
        {"expect colour name:X red", "t.script:1: unknown expectation 'colour'"},
        {"expect text name:X \"open", "t.script:1: a text in double quotes is not closed"},
        {"expect text name:X \"bad \\n escape\"", "t.script:1: unknown escape \\n in a text"},
        {"until active name:X within", "t.script:1: until active takes one object selector"},
        {"until active name:X within later", "t.script:1: the time limit must be a number, not 'later'"},
        {"input speed 1", "t.script:1: the input must be throttle|brake|lean|boost, not 'speed'"},
        {"pointer 1 2 sideways", "t.script:1: the pointer state must be down|held|up, not 'sideways'"},
        {"prefs set Coins lots", "t.script:1: the preference value must be a whole number or a text in quotes, not 'lots'"},
        {"set GameplayController 3", "t.script:1: the field must be written SELECTOR.field, not 'GameplayController'"},
        {"ads rewarded-result completed", "t.script:1: ads rewarded-result takes completed|closed and a network name"},
        {"remote fetch maybe", "t.script:1: the fetch outcome must be success|failure|throttled|pending|canceled|faulted, not 'maybe'"},
        {"expect ads clicks 1", "t.script:1: the ads counter must be interstitials-shown|rewarded-shown|banners-shown|mrec-loads|appopen-shown|reviews-requested|mrec-visible|banner-visible, not 'clicks'"},
        {"\"scene\" Splash", "t.script:1: a line starts with a command, not a text"},
    };
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.text), c.error) << c.text;
}

TEST(ScriptParser, AcceptsEveryCommandForm) {
    const char* text = R"(scene GamePlay
step 0.02
advance 1.5
frames 3
until active SceneLoader.tapToContinueBtn within 20
until scene GamePlay
tap name:StartBtn
call GameplayController CutSceneOff
call LevelSelectionHandler LevelSelected 3
enter tag:Player tag:checkpoint
touch tag:Player tag:balling
input throttle 1
input boost true
pointer 640 360 down
prefs set Coins 500
prefs set LevelPlayWithVideo "true"
prefs expect Coins 500
set static GameplayController.gameWin true
set GameplayController.levelrewards[3] 150
ads rewarded-result closed TestNetwork
remote value adShow_banner "false"
remote clear
remote dependencies missing
review error
expect position tag:Player 0 1 2 0.5
expect static FirebaseInit.adShow_banner false
expect toast "Connection Error" 1.4
expect ads mrec-visible 0
expect quit
)";
    EXPECT_EQ(parse("t.script", text).commands.size(), 29u);
}

}  // namespace
