/*
 * Pins down which scripts the parser accepts and how it words its refusals, without running a
 * command. Parsing takes a file name and the whole text, and either returns the commands with
 * their line, name and arguments or throws an error whose message starts with the file and line.
 * The tests go from the splitting of a line into words, through a table of bad lines with their
 * full messages, to a long valid text of which only the number of commands is checked.
 */
#include <gtest/gtest.h>

#include "qa/script/script.h"

using app::script::parse;
using app::script::ScriptError;

namespace {

// Turns the outcome of a parse into one string: the message of a ScriptError, or "no error" when
// the text is accepted, so a bad line that slips through shows up as a readable difference. The
// fixed name t.script is what the expected messages begin with. An exception of another type is
// not caught here and fails the calling test.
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
    // Lines count from 1 and include comments and empty lines, so the number agrees with what an
    // editor shows.
    EXPECT_EQ(c.line, 3);
    EXPECT_EQ(c.name, "expect");
    // The command's name is kept apart from its arguments, which leaves text, name:Coins and the
    // quoted text.
    ASSERT_EQ(c.args.size(), 3u);
    EXPECT_EQ(c.args[1].text, "name:Coins");
    EXPECT_TRUE(c.args[2].quoted);
    EXPECT_EQ(c.args[2].text, "say \"hi\" \\ # not a comment");
}

// The rows for until show how its time limit is split off. In "until within 3" the limit is taken
// away first and no expectation is left. In "until active name:X within" no number follows, so
// within counts as a surplus argument and the complaint is about the selector.
TEST(ScriptParser, ErrorsNameTheFileLineAndWhatWasWrong) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Numbers are refused in two stages. 1e300 is a finite double and fails the range of advance,
    // while 1e400 overflows a double and is no number at all. nan has to be stopped at the first
    // stage, because its comparisons with both ends of a range are false. The messages also tell
    // which ends belong to a range: advance allows 0, step does not.
    const Case cases[] = {
        // Words and lines.
        {"expect text name:X \"open", "t.script:1: a text in double quotes is not closed"},
        {"expect text name:X \"bad \\n escape\"", "t.script:1: unknown escape \\n in a text"},
        {"\"scene\" Splash", "t.script:1: a line starts with a command, not a text"},
        // Commands and their kinds.
        {"dance now", "t.script:1: unknown command 'dance'"},
        {"remote", "t.script:1: remote takes value|clear|document|fetch|dependencies"},
        {"prefs", "t.script:1: prefs takes set|expect"},
        {"ads banner ready", "t.script:1: the ad kind must be interstitial|rewarded|appopen|mrec-load|rewarded-result, not 'banner'"},
        {"input speed 1", "t.script:1: the input must be throttle|brake|lean|boost, not 'speed'"},
        {"ads rewarded-result completed", "t.script:1: ads rewarded-result takes completed|closed and a network name"},
        {"remote clear now", "t.script:1: remote clear takes nothing"},
        // Arity and each word's shape.
        {"advance", "t.script:1: advance takes a number of seconds"},
        {"settings", "t.script:1: settings takes a settings file, from the script's folder"},
        {"advance soon", "t.script:1: the seconds must be a number, not 'soon'"},
        {"frames 2.5", "t.script:1: the number of frames must be a whole number, not '2.5'"},
        {"\nexpect text name:X unquoted", "t.script:2: the expected text must be a text in double quotes"},
        {"input boost maybe", "t.script:1: the boost must be true|false|1|0, not 'maybe'"},
        {"pointer 1 2 sideways", "t.script:1: the pointer state must be down|held|up, not 'sideways'"},
        {"prefs set Coins lots", "t.script:1: the preference value must be a whole number or a text in quotes, not 'lots'"},
        {"set GameplayController 3", "t.script:1: the field must be written SELECTOR.field, not 'GameplayController'"},
        {"set static Coins 3", "t.script:1: the static field must be written Type.field, not 'Coins'"},
        {"remote fetch maybe", "t.script:1: the fetch outcome must be success|failure|throttled|pending|canceled|faulted, not 'maybe'"},
        // Further checks of a row.
        {"advance -1", "t.script:1: the seconds must be from 0 to 3600"},
        {"advance 1e300", "t.script:1: the seconds must be from 0 to 3600"},
        {"step 0", "t.script:1: the seconds must be more than 0 and at most 1"},
        {"frames -5", "t.script:1: the number of frames must be from 0 to 216000"},
        {"until active name:X within 0", "t.script:1: the time limit must be more than 0 and at most 3600"},
        {"input throttle 2", "t.script:1: the input's value must be from 0 to 1"},
        {"input lean -1.5", "t.script:1: the input's value must be from -1 to 1"},
        // Numbers that are no finite numbers.
        {"step nan", "t.script:1: the seconds must be a number, not 'nan'"},
        {"advance nan", "t.script:1: the seconds must be a number, not 'nan'"},
        {"advance inf", "t.script:1: the seconds must be a number, not 'inf'"},
        {"input lean nan", "t.script:1: the input's value must be a number, not 'nan'"},
        {"pointer 1e400 2 down", "t.script:1: X must be a number, not '1e400'"},
        {"until active name:X within nan", "t.script:1: the time limit must be a number, not 'nan'"},
        {"expect fill name:X -inf", "t.script:1: the expected fill must be a number, not '-inf'"},
        // Selectors.
        {"tap \"name:Play\"", "t.script:1: the object selector must be a word, not a text in quotes"},
        {"tap name:", "t.script:1: the selector 'name:' names nothing"},
        {"tap .text", "t.script:1: malformed selector '.text'"},
        {"tap GameplayController.", "t.script:1: malformed selector 'GameplayController.': no field after the dot"},
        {"expect active GameplayController.levels[one]", "t.script:1: malformed index in 'levels[one]'"},
        {"set path:.text 3", "t.script:1: the selector 'path:' names nothing"},
        // Expectations, after expect and until.
        {"expect", "t.script:1: an expectation is missing"},
        {"until within 3", "t.script:1: an expectation is missing"},
        {"expect \"active\" name:X", "t.script:1: the expectation must be a word, not a text in quotes"},
        {"expect colour name:X red", "t.script:1: unknown expectation 'colour'"},
        {"until active name:X within", "t.script:1: until active takes one object selector"},
        {"until active name:X within later", "t.script:1: the time limit must be a number, not 'later'"},
        {"expect rotation name:Bike 0 90",
         "t.script:1: expect rotation takes an object selector, angles X Y Z in degrees and an optional tolerance in degrees"},
        {"expect rotation name:Bike 0 ninety 0", "t.script:1: an angle must be a number, not 'ninety'"},
        {"expect rotation name:Bike 0 90 0 close", "t.script:1: the tolerance must be a number, not 'close'"},
        {"expect played name:Click sfx/click twice", "t.script:1: expect played takes an object selector and an optional clip name"},
        {"expect played", "t.script:1: expect played takes an object selector and an optional clip name"},
        {"expect log One Time", "t.script:1: expect log takes one text in quotes"},
        {"expect link https://x", "t.script:1: the link must be a text in double quotes"},
        {"expect ads clicks 1",
         "t.script:1: the ads counter must be "
         "interstitials-shown|rewarded-shown|banners-shown|mrec-loads|appopen-shown|reviews-requested|mrec-visible|banner-visible, not "
         "'clicks'"},
    };
    // EXPECT carries on after a mismatch, so one run shows each row that differs, with its script
    // text beside it.
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.text), c.error) << c.text;
}

TEST(ScriptParser, AcceptsEveryCommandForm) {
    // In a raw string each line is one command, with its quotes as a script would have them.
    // Several commands appear in more than one form: input boost with true and with 0, settings
    // with a bare word and with a quoted name that contains spaces, expect rotation with and
    // without a tolerance. Nothing is executed, so the scenes and objects named need not exist.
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
settings settings/links.json
settings "settings/links and more.json"
input brake 0.5
input lean -1
input boost 0
ads interstitial none
ads mrec-load fail
remote fetch throttled
prefs expect LevelPlayWithVideo "false"
expect rotation tag:Player 0 90 -360
expect rotation name:Bike00_Scout 10 0 0 2.5
expect played GameplayController.sound
expect played name:ButtonClickSound sfx/click
until played GameplayController.sound sfx/checkpoint within 15
expect log "One Time"
expect error-log "RemainingChance :2"
expect no-log "RemainingChance :-1"
expect link "market://details?id=org.stuntbike.game"
expect active path:MenuCanvas/LoadingScreen
expect active UiObjectController.yellowStar3
expect active GameplayController.levels[2]
)";
    // The 50 is the number of lines above and must grow with them. A refused line throws and fails
    // the test before the comparison; the count catches lines that were dropped or merged.
    EXPECT_EQ(parse("t.script", text).commands.size(), 50u);
}

}  // namespace
