// The check of a script before it runs, driven by the rows of the command table.

#include "qa/script/script_grammar.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "qa/script/script_selectors.h"
#include "qa/script/script_table.h"

namespace app::script {

bool isNumber(const std::string& s) {
    // Needed because strtod reads nothing from an empty text and leaves `end` at its start, which
    // is also its end, so "" would pass as 0.
    if (s.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(v);  // "nan", "inf" and "1e400" are no numbers here
}

// from_chars is stricter than strtod: it takes no leading space and no plus sign, and reports a
// value that does not fit an int. So "-5" passes, while "+5", "5.0", "3000000000" and the empty
// text do not.
bool isInteger(const std::string& s) {
    int v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

namespace {

std::string joined(const std::vector<std::string_view>& words) {
    std::string out;
    for (auto w : words) out += (out.empty() ? "" : "|") + std::string(w);
    return out;
}

// A word in quotes is a text and matches no keyword, kind or choice, even when its letters are the
// same.
bool isWord(const Token& t, std::string_view w) { return !t.quoted && t.text == w; }

// The name of a row split into its words: "ads rewarded" -> "ads", "rewarded".
std::pair<std::string_view, std::string_view> nameWords(std::string_view name) {
    // Both halves are views into the row's name and hold as long as the table's text does. A name
    // of one word gives an empty second half, which pickCommand takes as the sign of a plain
    // command.
    auto space = name.find(' ');
    if (space == std::string_view::npos) return {name, {}};
    return {name.substr(0, space), name.substr(space + 1)};
}

// Carries the place of one command so that each message names it. The file is held by reference,
// so a Checker must not outlive the string it was given.
struct Checker {
    const std::string& file;
    int line;

    [[noreturn]] void fail(const std::string& message) const { throw ScriptError(file, line, message); }

    void word(const Token& t, const Param& p) const {
        const std::string what(p.what);
        const std::string& s = t.text;
        switch (p.shape) {
            case Shape::Selector: {
                if (t.quoted) fail(what + " must be a word, not a text in quotes");
                if (auto problem = selectorProblem(s); !problem.empty()) fail(problem);
                return;
            }
            case Shape::Word:
                if (t.quoted) fail(what + " must be a word, not a text in quotes");
                return;
            case Shape::Value:
                // "@SELECTOR" names an object: the selector is checked as any other.
                if (!t.quoted && s.starts_with('@'))
                    if (auto problem = selectorProblem(s.substr(1)); !problem.empty()) fail(problem);
                return;
            // Takes a word as it stands, quoted or not. An Expectation that closes a row does not
            // come this way, as params() hands it to expectation().
            case Shape::Name:
            case Shape::Expectation:
                return;
            case Shape::Text:
                if (!t.quoted) fail(what + " must be a text in double quotes");
                return;
            case Shape::Number:
                if (t.quoted || !isNumber(s)) fail(what + " must be a number, not '" + s + "'");
                return;
            case Shape::Whole:
                if (t.quoted || !isInteger(s)) fail(what + " must be a whole number, not '" + s + "'");
                return;
            case Shape::Choice:
                for (auto c : p.choices)
                    if (isWord(t, c)) return;
                // fail() throws, so control does not run on into the next case.
                fail(what + " must be " + joined(p.choices) + ", not '" + s + "'");
            case Shape::FieldPath: {
                // The last dot splits the path, since a selector may hold dots of its own:
                // "a.b.speed" is the selector "a.b" and the field "speed". The static path below
                // splits at the first dot instead.
                auto dot = s.rfind('.');
                if (t.quoted || dot == std::string::npos || dot == 0 || dot + 1 == s.size())
                    fail(what + " must be written SELECTOR.field, not '" + s + "'");
                if (auto problem = selectorProblem(s.substr(0, dot)); !problem.empty()) fail(problem);
                try {
                    // Called for its check alone: the result is dropped, and what it throws
                    // becomes an error with file and line.
                    splitIndex(s.substr(dot + 1));
                } catch (const std::invalid_argument& e) {
                    fail(e.what());
                }
                return;
            }
            case Shape::StaticPath: {
                auto dot = s.find('.');
                if (t.quoted || dot == std::string::npos || dot == 0 || dot + 1 == s.size())
                    fail(what + " must be written Type.field, not '" + s + "'");
                return;
            }
            case Shape::PrefValue:
                // Quotes decide the type: a quoted value is stored as a string and a bare one as
                // an int, so a bare one must be readable as an int.
                if (!t.quoted && !isInteger(s)) fail(what + " must be a whole number or a text in quotes, not '" + s + "'");
                return;
        }
    }

    // Checks the words against a row's parameters; `title` names the row in messages.
    void params(const std::string& title, std::string_view usage, const std::vector<Param>& params, Args words) const {
        // Keyword pairs are taken off the end of the line first, so that what is left can be
        // matched by position. `words` is a copy, so shortening it does not touch the caller's. A
        // keyword that is absent is no error.
        std::vector<const Param*> plain;
        for (const Param& p : params) {
            if (p.keyword.empty()) {
                plain.push_back(&p);
                continue;
            }
            // A keyword pair stands at the very end of the line.
            if (std::size_t at = words.trailing(p.keyword); at < words.size()) {
                word(words[at + 1], p);
                words = words.first(at);
            }
        }
        // The count of words depends on the expectation's own row, so the check goes on there
        // before the count below is made.
        if (!plain.empty() && plain.back()->shape == Shape::Expectation) {
            expectation(title, words);
            return;
        }
        // With 4 required and 1 optional parameter, 4 or 5 words pass. Words are matched to
        // parameters from the left, so optional ones have to come last in a row.
        std::size_t required = 0;
        for (const Param* p : plain) required += !p->optional;
        if (words.size() < required || words.size() > plain.size()) fail(title + " takes " + std::string(usage));
        for (std::size_t i = 0; i < words.size(); ++i) word(words[i], *plain[i]);
    }

    // Calls params() again with the expectation's row and one word less. The title grows with it,
    // so a message names the command and the expectation.
    void expectation(const std::string& command, const Args& words) const {
        const ExpectationRow& row = pickExpectation(file, line, words);
        params(command + " " + std::string(row.name), row.usage, row.params, words.from(1));
    }
};

}  // namespace

// A row of two words wins over one of a single word: for "ads rewarded" the first argument is the
// second half of the name, and argsFrom 1 keeps it out of the arguments. The single-word row is
// used when no second word fits. The row pointer leads into the table and is not owned by the
// caller.
PickedCommand pickCommand(const std::string& file, const Command& c) {
    const Table& t = table();
    const CommandRow* single = nullptr;
    bool kinded = false;
    for (const CommandRow& row : t.commands) {
        auto [first, second] = nameWords(row.name);
        if (first != c.name) continue;
        if (second.empty())
            single = &row;
        else if (!c.args.empty() && isWord(c.args[0], second))
            return {&row, 1};
        else
            kinded = true;
    }
    if (single) return {single, 0};
    if (!kinded) throw ScriptError(file, c.line, "unknown command '" + c.name + "'");
    // Reached when the first word is known but just as part of longer names; the kinds are
    // gathered to tell the script's writer what may follow.
    std::vector<std::string_view> kinds;
    for (const CommandRow& row : t.commands)
        if (nameWords(row.name).first == c.name) kinds.push_back(nameWords(row.name).second);
    if (c.args.empty()) throw ScriptError(file, c.line, c.name + " takes " + joined(kinds));
    std::string what = "the kind";
    for (const KindWord& k : t.kinds)
        if (k.command == c.name) what = k.what;
    throw ScriptError(file, c.line, what + " must be " + joined(kinds) + ", not '" + c.args[0].text + "'");
}

// Used by the check and again by "expect" and "until" while running, so both come to the same row.
const ExpectationRow& pickExpectation(const std::string& file, int line, const Args& words) {
    if (words.size() == 0) throw ScriptError(file, line, "an expectation is missing");
    if (words[0].quoted) throw ScriptError(file, line, "the expectation must be a word, not a text in quotes");
    for (const ExpectationRow& row : table().expectations)
        if (row.name == words.text(0)) return row;
    throw ScriptError(file, line, "unknown expectation '" + words.text(0) + "'");
}

// The order matters: the shapes are checked first, so a row's own check can read its numbers and
// words knowing that they have the right form. That check is optional and returns an empty string
// when it finds nothing.
void checkCommand(const std::string& file, const Command& c) {
    PickedCommand picked = pickCommand(file, c);
    Checker checker{file, c.line};
    Args args(c.args, picked.argsFrom, c.args.size());
    checker.params(std::string(picked.row->name), picked.row->usage, picked.row->params, args);
    if (picked.row->check)
        if (std::string problem = picked.row->check(args); !problem.empty()) checker.fail(problem);
}

}  // namespace app::script
