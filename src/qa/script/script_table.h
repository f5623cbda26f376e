#pragma once
// The script language in one table: every command and every expectation, with the shape of
// its arguments, the further checks on them and the function that carries it out. The check
// of a script before it runs, the runner and the expectations all read this table;
// docs/scripts.md describes each row.

#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "qa/script/script.h"
#include "qa/script/script_selectors.h"
#include "qa/script/script_services.h"

namespace app::script {

// The words of one command (or expectation) after its name.
class Args {
public:
    Args(const std::vector<Token>& words, std::size_t from, std::size_t to) : words_(&words), from_(from), to_(to) {}
    std::size_t size() const { return to_ - from_; }
    bool has(std::size_t i) const { return i < size(); }
    const Token& operator[](std::size_t i) const { return (*words_)[from_ + i]; }
    const std::string& text(std::size_t i) const { return (*this)[i].text; }
    double number(std::size_t i) const { return std::strtod(text(i).c_str(), nullptr); }
    int whole(std::size_t i) const { return std::atoi(text(i).c_str()); }
    // The words from i on, and the first n of them.
    Args from(std::size_t i) const { return {*words_, from_ + i, to_}; }
    Args first(std::size_t n) const { return {*words_, from_, from_ + n}; }
    // Where a "KEYWORD value" pair at the very end starts ("within 5"), or size() without one.
    std::size_t trailing(std::string_view keyword) const {
        std::size_t n = size();
        return n >= 2 && !(*this)[n - 2].quoted && text(n - 2) == keyword ? n - 2 : n;
    }

private:
    const std::vector<Token>* words_;
    std::size_t from_, to_;
};

// What one word must be.
enum class Shape {
    Selector,  // an object selector (script_selectors.h)
    Word,      // a word, not a text in quotes
    Name,      // a word or a text in quotes: scene and clip names, keys, files
    Text,      // a text in double quotes
    Number,
    Whole,        // a whole number
    Choice,       // one of the choices
    FieldPath,    // SELECTOR.field or SELECTOR.field[INDEX]
    StaticPath,   // Type.field
    Value,        // a field's value: a number, true|false, none, a word or a text
    PrefValue,    // a whole number or a text in quotes
    Expectation,  // the rest of the line is an expectation
};

struct Param {
    Shape shape;
    std::string_view what;  // "the seconds": how messages name it
    std::vector<std::string_view> choices = {};
    bool optional = false;          // may be left out at the end of the line
    std::string_view keyword = {};  // written "KEYWORD value" at the very end, optional ("within 5")
};

// The outcome of one evaluation of an expectation.
struct Outcome {
    bool ok = false;
    std::string expected, actual;
    // What the check consumes once it is settled (an "until" evaluates many times, settles once).
    std::function<void()> settle = {};
};

// What a running script holds; the table's functions act on it.
struct Session {
    // A sound source's tally of started clips, as the last "expect played" saw it.
    struct PlayTally {
        sb::Ref<sb::SoundSource> source;
        std::vector<sb::SoundSource::ClipStarts> starts;
    };

    Session(sb::World& w, std::ostream& o, ScriptServices* s) : world(w), out(o), services(s) {}

    sb::World& world;
    std::ostream& out;
    ScriptServices* services;
    const Script* script = nullptr;
    const Command* command = nullptr;  // the command being carried out
    double step = 1.0 / 60;
    int passed = 0, failed = 0;
    std::size_t logCursor = 0;     // "expect log" looks from here on: just after its last match
    std::vector<PlayTally> plays;  // every source's tally at the last "expect played"

    // Every line written since the run began, those of worker threads included, in order.
    const std::vector<sb::LogLine>& log();
    // Takes a line from any thread (the runner's log sink).
    void hearLine(const sb::LogLine& line);

    void frame();
    [[noreturn]] void stop(const std::string& message) const;
    // Counts a checked outcome; a failure prints FILE:LINE: expected ... but was ...
    void record(const Outcome& outcome, const std::string& within = {});
    // The object a selector names; nothing found is nullopt, a malformed selector stops the run.
    std::optional<Found> find(const std::string& selector) const;
    // The same, when a command cannot go on without it.
    Found need(const std::string& selector) const;

private:
    std::mutex heardMutex_;
    std::vector<sb::LogLine> heard_;  // lines not yet moved into log_, from any thread
    std::vector<sb::LogLine> log_;    // main thread only
};

struct CommandRow {
    std::string_view name;   // one word, or two where the second picks a kind ("ads rewarded")
    std::string_view usage;  // what follows the name, as messages and docs say it
    std::vector<Param> params;
    void (*run)(Session&, const Args&);
    // Checks beyond each word's shape: a message, or empty when all is well.
    std::string (*check)(const Args&) = nullptr;
};

struct ExpectationRow {
    std::string_view name;
    std::string_view usage;
    std::vector<Param> params;
    Outcome (*evaluate)(Session&, const Args&);
};

// Commands whose second word picks the row, and how messages name that word.
struct KindWord {
    std::string_view command;
    std::string_view what;
};

struct Table {
    std::vector<CommandRow> commands;
    std::vector<ExpectationRow> expectations;
    std::vector<KindWord> kinds;
};

const Table& table();

// The row of a command line and where its arguments start; throws ScriptError when there is none.
struct PickedCommand {
    const CommandRow* row;
    std::size_t argsFrom;  // 0, or 1 when the row's name has two words
};
PickedCommand pickCommand(const std::string& file, const Command& command);
// The row of an expectation (its first word is the name); throws ScriptError when there is none.
const ExpectationRow& pickExpectation(const std::string& file, int line, const Args& words);

// The functions the table names: commands in script_runner.cpp, expectations in script_expect.cpp.
namespace run {
void scene(Session&, const Args&);
void settings(Session&, const Args&);
void advance(Session&, const Args&);
void step(Session&, const Args&);
void frames(Session&, const Args&);
void until(Session&, const Args&);
void expect(Session&, const Args&);
void tap(Session&, const Args&);
void call(Session&, const Args&);
void enter(Session&, const Args&);
void touch(Session&, const Args&);
void throttle(Session&, const Args&);
void brake(Session&, const Args&);
void lean(Session&, const Args&);
void boost(Session&, const Args&);
void pointer(Session&, const Args&);
void key(Session&, const Args&);
void keyHold(Session&, const Args&);
void windowFocusLost(Session&, const Args&);
void prefsSet(Session&, const Args&);
void prefsExpect(Session&, const Args&);
void set(Session&, const Args&);
void setStatic(Session&, const Args&);
void adsInterstitial(Session&, const Args&);
void adsRewarded(Session&, const Args&);
void adsAppOpen(Session&, const Args&);
void adsMrecLoad(Session&, const Args&);
void adsRewardedResult(Session&, const Args&);
void remoteValue(Session&, const Args&);
void remoteClear(Session&, const Args&);
void remoteDocument(Session&, const Args&);
void remoteFetch(Session&, const Args&);
void remoteDependencies(Session&, const Args&);
void review(Session&, const Args&);
}  // namespace run

namespace expect {
Outcome active(Session&, const Args&);
Outcome inactive(Session&, const Args&);
Outcome text(Session&, const Args&);
Outcome name(Session&, const Args&);
Outcome tag(Session&, const Args&);
Outcome interactable(Session&, const Args&);
Outcome playing(Session&, const Args&);
Outcome fill(Session&, const Args&);
Outcome volume(Session&, const Args&);
Outcome sprite(Session&, const Args&);
Outcome timescale(Session&, const Args&);
Outcome scene(Session&, const Args&);
Outcome staticField(Session&, const Args&);
Outcome field(Session&, const Args&);
Outcome position(Session&, const Args&);
Outcome rotation(Session&, const Args&);
Outcome enabled(Session&, const Args&);
Outcome velocity(Session&, const Args&);
Outcome speed(Session&, const Args&);
Outcome log(Session&, const Args&);
Outcome errorLog(Session&, const Args&);
Outcome noLog(Session&, const Args&);
Outcome played(Session&, const Args&);
Outcome toast(Session&, const Args&);
Outcome ads(Session&, const Args&);
Outcome link(Session&, const Args&);
Outcome focus(Session&, const Args&);
Outcome quit(Session&, const Args&);
}  // namespace expect

}  // namespace app::script
