#include "qa/script/script_grammar.h"

#include <charconv>
#include <cstdlib>
#include <map>
#include <set>

namespace app::script {

bool isNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

bool isInteger(const std::string& s) {
    int v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

namespace {

struct Checker {
    const std::string& file;
    int line;
    const std::vector<Token>& w;
    std::size_t from, to;  // the words being checked: [from, to)

    std::size_t count() const { return to - from; }
    const Token& at(std::size_t i) const { return w[from + i]; }
    [[noreturn]] void fail(const std::string& msg) const { throw ScriptError(file, line, msg); }

    void arity(const std::string& what, std::size_t lo, std::size_t hi, const std::string& usage) const {
        if (count() < lo || count() > hi) fail(what + " takes " + usage);
    }
    void number(std::size_t i, const std::string& what) const {
        if (at(i).quoted || !isNumber(at(i).text)) fail(what + " must be a number, not '" + at(i).text + "'");
    }
    void integer(std::size_t i, const std::string& what) const {
        if (at(i).quoted || !isInteger(at(i).text)) fail(what + " must be a whole number, not '" + at(i).text + "'");
    }
    void quoted(std::size_t i, const std::string& what) const {
        if (!at(i).quoted) fail(what + " must be a text in double quotes");
    }
    void word(std::size_t i, const std::string& what) const {
        if (at(i).quoted) fail(what + " must be a word, not a text in quotes");
    }
    void oneOf(std::size_t i, std::initializer_list<const char*> choices, const std::string& what) const {
        for (const char* c : choices)
            if (!at(i).quoted && at(i).text == c) return;
        std::string list;
        for (const char* c : choices) list += (list.empty() ? "" : "|") + std::string(c);
        fail(what + " must be " + list + ", not '" + at(i).text + "'");
    }
    void fieldPath(std::size_t i, const std::string& what) const {
        word(i, what);
        if (at(i).text.find('.') == std::string::npos) fail(what + " must be written SPEC.field, not '" + at(i).text + "'");
    }
};

}  // namespace

void checkExpectation(const std::string& file, int line, const std::vector<Token>& w, std::size_t from, std::size_t to) {
    Checker c{file, line, w, from, to};
    if (c.count() == 0) c.fail("an expectation is missing");
    c.word(0, "the expectation");
    const std::string& kind = c.at(0).text;
    Checker args{file, line, w, from + 1, to};
    auto spec = [&](std::size_t i) { args.word(i, "the object spec"); };
    if (kind == "active" || kind == "inactive") {
        args.arity("expect " + kind, 1, 1, "one object spec");
        spec(0);
    } else if (kind == "text" || kind == "name" || kind == "tag") {
        args.arity("expect " + kind, 2, 2, "an object spec and a text in quotes");
        spec(0);
        args.quoted(1, "the expected " + kind);
    } else if (kind == "interactable" || kind == "playing") {
        args.arity("expect " + kind, 2, 2, "an object spec and true|false");
        spec(0);
        args.oneOf(1, {"true", "false"}, "the expected state");
    } else if (kind == "fill" || kind == "volume") {
        args.arity("expect " + kind, 2, 2, "an object spec and a number");
        spec(0);
        args.number(1, "the expected " + kind);
    } else if (kind == "sprite") {
        args.arity("expect sprite", 2, 2, "an object spec and a sprite name");
        spec(0);
    } else if (kind == "timescale") {
        args.arity("expect timescale", 1, 1, "a number");
        args.number(0, "the time scale");
    } else if (kind == "scene") {
        args.arity("expect scene", 1, 1, "a scene name");
    } else if (kind == "static" || kind == "field") {
        args.arity("expect " + kind, 2, 2, kind == "static" ? "Type.field and a value" : "SPEC.field and a value");
        args.fieldPath(0, "the field");
    } else if (kind == "position") {
        args.arity("expect position", 4, 5, "an object spec, X Y Z and an optional tolerance");
        spec(0);
        for (std::size_t i = 1; i < args.count(); ++i) args.number(i, "a coordinate");
    } else if (kind == "log" || kind == "no-log" || kind == "error-log" || kind == "link") {
        args.arity("expect " + kind, 1, 1, "one text in quotes");
        args.quoted(0, "the text");
    } else if (kind == "toast") {
        args.arity("expect toast", 2, 2, "a text in quotes and its seconds");
        args.quoted(0, "the toast");
        args.number(1, "the toast's seconds");
    } else if (kind == "ads") {
        args.arity("expect ads", 2, 2, "a counter name and a number");
        args.oneOf(0, {"interstitials-shown", "rewarded-shown", "banners-shown", "mrec-loads", "appopen-shown",
                       "reviews-requested", "mrec-visible", "banner-visible"},
                   "the ads counter");
        args.integer(1, "the count");
    } else if (kind == "quit") {
        args.arity("expect quit", 0, 0, "nothing");
    } else {
        c.fail("unknown expectation '" + kind + "'");
    }
}

void checkCommand(const std::string& file, const Command& cmd) {
    Checker c{file, cmd.line, cmd.args, 0, cmd.args.size()};
    const std::string& n = cmd.name;
    if (n == "scene") {
        c.arity("scene", 1, 1, "a scene name");
    } else if (n == "advance" || n == "step") {
        c.arity(n, 1, 1, "a number of seconds");
        c.number(0, "the seconds");
        if (std::strtod(c.at(0).text.c_str(), nullptr) < 0 || (n == "step" && std::strtod(c.at(0).text.c_str(), nullptr) == 0))
            c.fail("the seconds must be positive");
    } else if (n == "frames") {
        c.arity("frames", 1, 1, "a number of frames");
        c.integer(0, "the number of frames");
    } else if (n == "until") {
        std::size_t end = cmd.args.size();
        if (end >= 2 && !cmd.args[end - 2].quoted && cmd.args[end - 2].text == "within") {
            c.number(end - 1, "the time limit");
            end -= 2;
        }
        checkExpectation(file, cmd.line, cmd.args, 0, end);
    } else if (n == "expect") {
        checkExpectation(file, cmd.line, cmd.args, 0, cmd.args.size());
    } else if (n == "tap") {
        c.arity("tap", 1, 1, "one object spec");
        c.word(0, "the object spec");
    } else if (n == "call") {
        c.arity("call", 2, 3, "an object spec, an operation and an optional argument");
        c.word(0, "the object spec");
        c.word(1, "the operation");
    } else if (n == "enter" || n == "touch") {
        c.arity(n, 2, 2, "two object specs");
        c.word(0, "the object spec");
        c.word(1, "the object spec");
    } else if (n == "input") {
        c.arity("input", 2, 2, "an input name and a value");
        c.oneOf(0, {"throttle", "brake", "lean", "boost"}, "the input");
        if (c.at(0).text == "boost") c.oneOf(1, {"true", "false", "1", "0"}, "the boost");
        else c.number(1, "the input's value");
    } else if (n == "pointer") {
        c.arity("pointer", 3, 3, "X Y and down|held|up");
        c.number(0, "X");
        c.number(1, "Y");
        c.oneOf(2, {"down", "held", "up"}, "the pointer state");
    } else if (n == "prefs") {
        c.arity("prefs", 3, 3, "set|expect, a key and a value");
        c.oneOf(0, {"set", "expect"}, "the prefs command");
        if (!c.at(2).quoted && !isInteger(c.at(2).text)) c.fail("a preference value is a whole number or a text in quotes");
    } else if (n == "set") {
        if (c.count() >= 1 && !c.at(0).quoted && c.at(0).text == "static") {
            c.arity("set static", 3, 3, "Type.field and a value");
            c.fieldPath(1, "the static field");
        } else {
            c.arity("set", 2, 2, "SPEC.field (or SPEC.field[INDEX]) and a value");
            c.fieldPath(0, "the field");
        }
    } else if (n == "ads") {
        c.arity("ads", 2, 3, "a kind and a state");
        c.oneOf(0, {"interstitial", "rewarded", "rewarded-result", "appopen", "mrec-load"}, "the ad kind");
        const std::string& kind = c.at(0).text;
        if (kind == "rewarded-result") {
            c.arity("ads rewarded-result", 3, 3, "completed|closed and a network name");
            c.oneOf(1, {"completed", "closed"}, "the result");
        } else if (kind == "mrec-load") {
            c.arity("ads mrec-load", 2, 2, "succeed|fail");
            c.oneOf(1, {"succeed", "fail"}, "the load result");
        } else {
            c.arity("ads " + kind, 2, 2, "ready|none");
            c.oneOf(1, {"ready", "none"}, "the state");
        }
    } else if (n == "remote") {
        if (c.count() == 0) c.fail("remote takes value|clear|fetch|dependencies");
        c.oneOf(0, {"value", "clear", "fetch", "dependencies"}, "the remote command");
        const std::string& kind = c.at(0).text;
        if (kind == "value") c.arity("remote value", 3, 3, "a key and a value");
        else if (kind == "clear") c.arity("remote clear", 1, 1, "nothing more");
        else if (kind == "fetch") {
            c.arity("remote fetch", 2, 2, "an outcome");
            c.oneOf(1, {"success", "failure", "throttled", "pending", "canceled", "faulted"}, "the fetch outcome");
        } else {
            c.arity("remote dependencies", 2, 2, "available|missing");
            c.oneOf(1, {"available", "missing"}, "the dependencies");
        }
    } else if (n == "review") {
        c.arity("review", 1, 1, "ok|error");
        c.oneOf(0, {"ok", "error"}, "the review outcome");
    } else {
        c.fail("unknown command '" + n + "'");
    }
}

}  // namespace app::script
