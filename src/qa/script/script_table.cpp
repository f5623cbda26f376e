/*
 * Builds the rows that define the script language: for each command and expectation its name, its
 * usage text, the shape of its arguments and the function that carries it out. Small builders at
 * the top make the parameters, and a few range checks, nearly all one-line calls of within(),
 * limit numbers that a shape alone would let through. build() puts the rows together and table()
 * hands out one shared, constant copy. Nothing is run or parsed here: readers look up a row, hold
 * the words against its parameters and call through its function pointers.
 */
#include "qa/script/script_table.h"

#include "qa/script/script_grammar.h"

#include <fmt/format.h>

namespace app::script {

namespace {

// These builders fill only the shape and the wording, so choices, optional and keyword keep the
// defaults of Param. The wording is kept as a string_view, not copied: pass a literal or other
// text that outlives the table, never a temporary string.
Param selector() { return {Shape::Selector, "the object selector"}; }
Param word(std::string_view what) { return {Shape::Word, what}; }
Param name(std::string_view what) { return {Shape::Name, what}; }
Param text(std::string_view what) { return {Shape::Text, what}; }
Param number(std::string_view what) { return {Shape::Number, what}; }
Param whole(std::string_view what) { return {Shape::Whole, what}; }
// The order of the braces follows the fields of Param: shape, what, choices. The choices are views
// too, so the literals behind them must live as long as the table.
Param choice(std::string_view what, std::vector<std::string_view> choices) { return {Shape::Choice, what, std::move(choices)}; }
// Takes the two words only. The "input boost" row spells out its own choice because it accepts 1
// and 0 as well.
Param flag(std::string_view what) { return choice(what, {"true", "false"}); }
Param value() { return {Shape::Value, "the value"}; }
Param expectation() { return {Shape::Expectation, "the expectation"}; }
// Works on its own copy of the parameter, so it can wrap any builder, as in optional(number("the
// tolerance")). Use it only on the last parameters of a row, since a word can be left out only at
// the end of the line.
Param optional(Param p) {
    p.optional = true;
    return p;
}
// The keyword alone makes the pair optional, so the optional flag stays false. The pair is looked
// for at the very end of the line, which lets it follow an expectation that otherwise takes all
// the remaining words.
Param after(std::string_view keyword, Param p) {
    p.keyword = keyword;
    return p;
}

// Bounds past which a value can only be a slip: a script is a few minutes of play.
constexpr double kMostSeconds = 3600;
// 3600 seconds times 60, so the longest "frames" covers the same time as the longest "advance" at
// the 1/60 second that Session::step starts with.
constexpr int kMostFrames = 216000;  // an hour at 60 frames a second

// Returns an empty string when v is in range, else a message that opens with what. The upper bound
// is always included; lowIncluded decides about the lower one. With bounds 0 and 1 and lowIncluded
// false, 1 passes and 0 gets the "must be more than" wording. Pass the same words for what as the
// row's parameter uses, so that messages name the value alike.
std::string within(double v, double low, double high, bool lowIncluded, const char* what) {
    // Written as what must hold, not as what is refused: strtod can read "nan", each comparison
    // with it is false, and so it ends up as out of range.
    bool ok = (lowIncluded ? v >= low : v > low) && v <= high;
    if (ok) return "";
    return lowIncluded ? fmt::format("{} must be from {} to {}", what, low, high)
                       : fmt::format("{} must be more than {} and at most {}", what, low, high);
}
// The checks read their words without testing that they exist, and strtod turns a word such as
// "abc" into 0, which is in range here. They therefore count on the row's parameters having been
// checked first.
std::string advanceSeconds(const Args& a) { return within(a.number(0), 0, kMostSeconds, true, "the seconds"); }
// Unlike "advance", 0 is refused here, and one second is the most.
std::string stepSeconds(const Args& a) { return within(a.number(0), 0, 1, false, "the seconds"); }
std::string frameCount(const Args& a) { return within(a.whole(0), 0, kMostFrames, true, "the number of frames"); }
// In "until active tag:Door within 5" the words after the name are active, tag:Door, within and 5,
// so at is 2 and the limit is word 3.
std::string untilLimit(const Args& a) {
    std::size_t at = a.trailing("within");
    // trailing() gives size() when there is no such pair, and then there is nothing to check. When
    // it finds one, the keyword is the last word but one, so at + 1 is always a valid index.
    return at < a.size() ? within(a.number(at + 1), 0, kMostSeconds, false, "the time limit") : "";
}
std::string pedal(const Args& a) { return within(a.number(0), 0, 1, true, "the input's value"); }
std::string leanValue(const Args& a) { return within(a.number(0), -1, 1, true, "the input's value"); }

Table build() {
    Table t;
    // A row without a fifth entry has a null check, so test the pointer before calling it. "key"
    // and "set" exist both alone and with a second word; "hold" is not among the keys and "static"
    // has no dot as a field path needs, so the forms stay apart. Arguments are counted after the
    // whole name: in "key hold left 0.5" the seconds are word 1. That row's check can be a lambda
    // only because it captures nothing and so converts to a plain function pointer.
    t.commands = {
        // Scenes, settings and time.
        {"scene", "a scene name", {name("the scene")}, run::scene},
        {"settings", "a settings file, from the script's folder", {name("the settings file")}, run::settings},
        {"advance", "a number of seconds", {number("the seconds")}, run::advance, advanceSeconds},
        {"step", "a number of seconds", {number("the seconds")}, run::step, stepSeconds},
        {"frames", "a number of frames", {whole("the number of frames")}, run::frames, frameCount},
        {"until",
         "an expectation and an optional within SECONDS",
         {expectation(), after("within", number("the time limit"))},
         run::until,
         untilLimit},
        {"expect", "an expectation", {expectation()}, run::expect},

        // What a player does.
        {"tap", "one object selector", {selector()}, run::tap},
        {"call",
         "an object selector, an operation and an optional argument",
         {selector(), word("the operation"), optional(value())},
         run::call},
        {"enter", "two object selectors", {selector(), selector()}, run::enter},
        {"touch", "two object selectors", {selector(), selector()}, run::touch},
        {"input throttle", "a number from 0 to 1", {number("the input's value")}, run::throttle, pedal},
        {"input brake", "a number from 0 to 1", {number("the input's value")}, run::brake, pedal},
        {"input lean", "a number from -1 to 1", {number("the input's value")}, run::lean, leanValue},
        {"input boost", "true|false|1|0", {choice("the boost", {"true", "false", "1", "0"})}, run::boost},
        {"pointer", "X Y and down|held|up", {number("X"), number("Y"), choice("the pointer state", {"down", "held", "up"})}, run::pointer},
        {"key",
         "a key or a pad button",
         {choice("the key", {"up", "down", "left", "right", "enter", "space", "escape", "pad-a", "pad-b", "pad-start", "pad-back",
                             "backspace", "other"})},
         run::key},
        {"key hold",
         "an arrow and the seconds it is held",
         {choice("the key", {"up", "down", "left", "right"}), number("the seconds")},
         run::keyHold,
         [](const Args& a) { return within(a.number(1), 0, kMostSeconds, false, "the seconds"); }},
        {"window focus-lost", "nothing", {}, run::windowFocusLost},

        // The saved game and the behaviours' fields.
        {"prefs set", "a key and a value", {name("the key"), {Shape::PrefValue, "the preference value"}}, run::prefsSet},
        {"prefs expect", "a key and a value", {name("the key"), {Shape::PrefValue, "the preference value"}}, run::prefsExpect},
        {"set static", "Type.field and a value", {{Shape::StaticPath, "the static field"}, value()}, run::setStatic},
        {"set", "SELECTOR.field (or SELECTOR.field[INDEX]) and a value", {{Shape::FieldPath, "the field"}, value()}, run::set},

        // The stand-in services.
        {"ads interstitial", "ready|none", {choice("the state", {"ready", "none"})}, run::adsInterstitial},
        {"ads rewarded", "ready|none", {choice("the state", {"ready", "none"})}, run::adsRewarded},
        {"ads appopen", "ready|none", {choice("the state", {"ready", "none"})}, run::adsAppOpen},
        {"ads mrec-load", "succeed|fail", {choice("the load result", {"succeed", "fail"})}, run::adsMrecLoad},
        {"ads rewarded-result",
         "completed|closed and a network name",
         {choice("the result", {"completed", "closed"}), name("the network")},
         run::adsRewardedResult},
        {"remote value", "a key and a value", {name("the key"), name("the value")}, run::remoteValue},
        {"remote clear", "nothing", {}, run::remoteClear},
        {"remote document",
         "a remote configuration file, from the script's folder",
         {name("the remote configuration file")},
         run::remoteDocument},
        {"remote fetch",
         "an outcome",
         {choice("the fetch outcome", {"success", "failure", "throttled", "pending", "canceled", "faulted"})},
         run::remoteFetch},
        {"remote dependencies", "available|missing", {choice("the dependencies", {"available", "missing"})}, run::remoteDependencies},
        {"review", "ok|error", {choice("the review outcome", {"ok", "error"})}, run::review},
    };
    // Lists the first words that have no row of their own and need a second one. "key" and "set"
    // are absent because each is also a command by itself.
    t.kinds = {
        {"input", "the input"},           {"prefs", "the prefs command"}, {"ads", "the ad kind"},
        {"remote", "the remote command"}, {"window", "the window event"},
    };
    // Names are single words here, and may repeat a command's, as "scene" does, because the two
    // lists are separate. These rows have no check entry, so numbers are limited by their shape
    // alone. "focus" takes a name instead of a selector because none is accepted there too.
    t.expectations = {
        // Objects.
        {"active", "one object selector", {selector()}, expect::active},
        {"inactive", "one object selector", {selector()}, expect::inactive},
        {"text", "an object selector and a text in quotes", {selector(), text("the expected text")}, expect::text},
        {"name", "an object selector and a text in quotes", {selector(), text("the expected name")}, expect::name},
        {"tag", "an object selector and a text in quotes", {selector(), text("the expected tag")}, expect::tag},
        {"interactable", "an object selector and true|false", {selector(), flag("the expected state")}, expect::interactable},
        {"fill", "an object selector and a number", {selector(), number("the expected fill")}, expect::fill},
        {"sprite", "an object selector and a sprite name", {selector(), name("the sprite")}, expect::sprite},
        {"position",
         "an object selector, X Y Z and an optional tolerance",
         {selector(), number("a coordinate"), number("a coordinate"), number("a coordinate"), optional(number("the tolerance"))},
         expect::position},
        {"rotation",
         "an object selector, angles X Y Z in degrees and an optional tolerance in degrees",
         {selector(), number("an angle"), number("an angle"), number("an angle"), optional(number("the tolerance"))},
         expect::rotation},
        {"enabled",
         "an object selector, a component type and true|false",
         {selector(), word("the component type"), flag("the expected state")},
         expect::enabled},
        {"velocity",
         "an object selector, X Y Z in units per second and an optional tolerance",
         {selector(), number("a velocity"), number("a velocity"), number("a velocity"), optional(number("the tolerance"))},
         expect::velocity},
        {"speed",
         "an object selector, above|below and a number of units per second",
         {selector(), choice("the comparison", {"above", "below"}), number("the speed")},
         expect::speed},
        {"field", "SELECTOR.field and a value", {{Shape::FieldPath, "the field"}, value()}, expect::field},
        {"static", "Type.field and a value", {{Shape::StaticPath, "the static field"}, value()}, expect::staticField},

        // Sound.
        {"playing", "an object selector and true|false", {selector(), flag("the expected state")}, expect::playing},
        {"volume", "an object selector and a number", {selector(), number("the expected volume")}, expect::volume},
        {"played", "an object selector and an optional clip name", {selector(), optional(name("the clip"))}, expect::played},

        // The world.
        {"timescale", "a number", {number("the time scale")}, expect::timescale},
        {"scene", "a scene name", {name("the scene")}, expect::scene},
        {"quit", "nothing", {}, expect::quit},

        // The log.
        {"log", "one text in quotes", {text("the text")}, expect::log},
        {"error-log", "one text in quotes", {text("the text")}, expect::errorLog},
        {"no-log", "one text in quotes", {text("the text")}, expect::noLog},

        // The services.
        {"toast", "a text in quotes and its seconds", {text("the toast"), number("the toast's seconds")}, expect::toast},
        {"ads",
         "a counter name and a number",
         {choice("the ads counter", {"interstitials-shown", "rewarded-shown", "banners-shown", "mrec-loads", "appopen-shown",
                                     "reviews-requested", "mrec-visible", "banner-visible"}),
          whole("the count")},
         expect::ads},
        {"link", "one text in quotes", {text("the link")}, expect::link},

        // The keys' focus.
        {"focus", "an object selector, or none", {name("the focused object")}, expect::focus},
    };
    return t;
}

}  // namespace

// Rows are handed out by pointer and reference, as in PickedCommand, so the table must stay in
// place and unchanged once built.
const Table& table() {
    // Built on the first call, and the language guarantees that this happens once even if several
    // threads arrive together.
    static const Table t = build();
    return t;
}

}  // namespace app::script
