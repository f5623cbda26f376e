/*
 * Plays a checked script against a world. ScriptRunner::run looks up the table row of each command
 * and calls its function from namespace run, which acts on the world through the shared Session.
 * Time passes just through Session::frame(), so a command that runs no frame leaves its effect for
 * the next one that does. Expectations come back as outcomes that Session::record counts and
 * prints, while a command that cannot be carried out throws through Session::stop and ends the
 * run. The constructor must have provided the input services before a frame is run.
 */
#include "qa/script/script_runner.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/appservices/app_settings.h"
#include "platform/input/pointer.h"
#include "platform/input/riding_input.h"
#include "platform/input/ui_keys.h"
#include "platform/physics/collision_shapes.h"
#include "platform/physics/entries.h"
#include "platform/ui/ui.h"
#include "qa/script/script_selectors.h"
#include "qa/script/script_values.h"
#include "startup/game_world.h"

namespace app::script {

namespace {
// Seconds of the world's real time that "until" waits when the script gives no "within".
constexpr double kDefaultUntilLimit = 60;

// Provides a default-made service only if the world has none, so one that is already there keeps
// its state and whoever holds it still sees the same object.
template <class T>
T& ensureService(sb::World& world) {
    if (!world.service<T>()) world.provide(std::make_shared<T>());
    return *world.service<T>();
}

std::string quote(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

// --- the session

void Session::frame() {
    // The pointer's frame is closed after the world's, so the world sees the state that a
    // "pointer" command set. The service is used without a null check because the runner's
    // constructor provides it.
    world.frame(step);
    world.service<sb::Pointer>()->endFrame();
}

// Moves what other threads have heard into the script's own list. hearLine() writes to heard_
// alone, so the list returned can be read after the lock is gone. The next call may make it grow,
// which invalidates pointers and iterators to its lines; indexes, such as the log cursor, stay
// good.
const std::vector<sb::LogLine>& Session::log() {
    std::lock_guard lock(heardMutex_);
    log_.insert(log_.end(), std::make_move_iterator(heard_.begin()), std::make_move_iterator(heard_.end()));
    // Moving the lines out leaves emptied strings behind, which would be added as blank lines next
    // time.
    heard_.clear();
    return log_;
}

void Session::hearLine(const sb::LogLine& line) {
    std::lock_guard lock(heardMutex_);
    heard_.push_back(line);
}

// Ends the run by throwing to ScriptRunner::run. `script` must be set by then; without a current
// command the line is given as 0.
void Session::stop(const std::string& message) const { throw ScriptError(script->file, command ? command->line : 0, message); }

// settle runs before the result is looked at, so an expectation that carries one takes effect on
// failure too. A failure is counted and printed but does not throw, and the script goes on.
void Session::record(const Outcome& o, const std::string& within) {
    if (o.settle) o.settle();
    if (o.ok) {
        ++passed;
        return;
    }
    ++failed;
    out << script->file << ":" << command->line << ": expected " << o.expected << within << " but was " << o.actual << "\n";
}

// A selector that is written wrongly stops the run, while a good one that matches nothing returns
// an empty result for the caller to judge. Expectations use this one; commands that cannot go on
// without their object use need().
std::optional<Found> Session::find(const std::string& selector) const {
    try {
        return resolveSelector(world, selector);
    } catch (const std::invalid_argument& e) {
        stop(e.what());
    }
}

Found Session::need(const std::string& selector) const {
    if (auto f = find(selector)) return *f;
    stop("nothing matches " + selector);
}

// --- the runner

ScriptRunner::ScriptRunner(sb::World& world, std::ostream& out, ScriptServices* services) : session_(world, out, services) {
    // Worker threads write lines too (a task's continuation): the session takes them under a lock.
    sink_ = sb::Log::global().addSink([this](const sb::LogLine& l) { session_.hearLine(l); });
    // Provided up front because frame(), the pointer command and the riding commands use these two
    // without checking for null.
    ensureService<sb::Pointer>(world);
    ensureService<sb::RidingInput>(world);
}

// The sink holds `this`, so it has to leave the global log before the session goes; a later line
// would otherwise be written to a destroyed object.
ScriptRunner::~ScriptRunner() { sb::Log::global().removeSink(sink_); }

// Returns 0 when all expectations held, 1 when some failed and 2 when the run was stopped, even if
// others had failed before. Just the counts start anew here: the log, its cursor and the step are
// kept if the same runner plays another script.
RunResult ScriptRunner::run(const Script& script) {
    Session& s = session_;
    s.script = &script;
    s.passed = s.failed = 0;
    RunResult result;
    try {
        for (const Command& c : script.commands) {
            // Set before the row is looked up and run, since stop() and record() take the line
            // number from it.
            s.command = &c;
            PickedCommand picked = pickCommand(script.file, c);
            picked.row->run(s, Args(c.args, picked.argsFrom, c.args.size()));
        }
        result.exitCode = s.failed == 0 ? 0 : 1;
    } catch (const ScriptError& e) {
        // The remaining commands are skipped, but the totals so far are still printed below.
        // Exceptions of other types are not caught here.
        s.out << e.what() << "\n";
        result.exitCode = 2;
    }
    result.passed = s.passed;
    result.failed = s.failed;
    s.out << result.passed << " passed, " << result.failed << " failed\n";
    return result;
}

// --- the commands

namespace run {

void scene(Session& s, const Args& a) {
    if (!s.world.scenes().load(a.text(0))) s.stop("no scene named " + a.text(0));
    s.frame();  // the load happens at the end of this frame
    // A scene the loader refused is no scene to test: the run stops with the loader's words.
    if (const std::string& refused = s.world.scenes().lastRefusal(); !refused.empty()) s.stop(refused);
    s.frame();  // woken and enabled; now started
}

void settings(Session& s, const Args& a) {
    std::filesystem::path file = a.text(0);
    // A relative path starts at the script's folder, not at the working directory: "s.json" named
    // in "qa/a.txt" is "qa/s.json". An absolute path is taken as it is.
    if (file.is_relative()) file = std::filesystem::path(s.script->file).parent_path() / file;
    std::ifstream in(file, std::ios::binary);
    if (!in) s.stop("cannot read the settings file " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    // Over the built-in empty settings: what the file says is all the run has.
    auto read = std::make_shared<sb::AppSettings>();
    sb::applySettingsJson(*read, text.str(), file.string());
    // Checked before the settings are provided, so a file with a problem leaves the world with
    // those it had. The first problem is the one reported.
    if (!read->problems.empty()) s.stop(read->problems.front());
    s.world.provide(read);
    // A board the file names is the game's own client on a real server (no stand-in), as in
    // the game: kept to a saved game on disk, off without an address.
    app::provideBoardClient(s.world);
}

void advance(Session& s, const Args& a) {
    // Rounded to the nearest whole frame, because 0.3 / 0.1 is 2.9999999999999996 in doubles and
    // cutting it off would give 2 frames and not 3. Less than half a step comes to no frame at
    // all.
    int frames = static_cast<int>(std::llround(a.number(0) / s.step));
    for (int i = 0; i < frames; ++i) s.frame();
}

// Sets the length of each later frame, and with it how many frames "advance" takes for a given
// time.
void step(Session& s, const Args& a) { s.step = a.number(0); }

void frames(Session& s, const Args& a) {
    for (int i = 0, n = a.whole(0); i < n; ++i) s.frame();
}

void until(Session& s, const Args& a) {
    // trailing() gives the size of the list when there is no "within"; first() then keeps all the
    // words and the default limit holds.
    std::size_t within = a.trailing("within");
    double limit = within < a.size() ? a.number(within + 1) : kDefaultUntilLimit;
    Args words = a.first(within);
    const ExpectationRow& row = pickExpectation(s.script->file, s.command->line, words);
    double start = s.world.realTime();
    // Evaluated once before any frame, so something already true passes without time going by.
    Outcome o = row.evaluate(s, words.from(1));
    // The small slack keeps rounding from buying an extra frame: ten steps of 0.1 add up to
    // 0.9999999999999999, which would still be under a limit of 1.
    while (!o.ok && s.world.realTime() - start < limit - 1e-9) {
        s.frame();
        o = row.evaluate(s, words.from(1));
    }
    std::ostringstream limitText;
    limitText << " within " << limit << " s";
    // Just the last outcome is recorded, so a wait counts as one expectation however many frames
    // it took, and its settle runs once.
    s.record(o, limitText.str());
}

void expect(Session& s, const Args& a) {
    const ExpectationRow& row = pickExpectation(s.script->file, s.command->line, a);
    s.record(row.evaluate(s, a.from(1)));
}

void tap(Session& s, const Args& a) {
    Found f = s.need(a.text(0));
    auto* button = f.get<sb::Button>();
    if (!button) s.stop(a.text(0) + " has no button");
    // Presses the button directly and not through the pointer, so whether it could be pressed has
    // to be asked here. Each of these cases stops the run; none counts as a failed expectation.
    if (!button->object().liveInScene()) s.stop("the button " + a.text(0) + " is inactive");
    if (!button->interactable || !button->enabled()) s.stop("the button " + a.text(0) + " is not interactable");
    button->press();
}

void call(Session& s, const Args& a) {
    Found f = s.need(a.text(0));
    const std::string& opName = a.text(1);
    // The component the selector picked is used if it has the operation; otherwise the first one
    // on the object that has it.
    sb::Component* target = f.component && f.component->type().operation(opName) ? f.component : nullptr;
    if (!target)
        for (auto& comp : f.object->components())
            if (comp->type().operation(opName)) {
                target = comp.get();
                break;
            }
    if (!target) s.stop(a.text(0) + " has no operation " + opName);
    const sb::OperationInfo* op = target->type().operation(opName);
    // Null stands for an argument the script left out. An empty result means that the word, or its
    // absence, does not fit what the operation takes.
    auto arg = argumentFor(*op, a.has(2) ? &a[2] : nullptr);
    if (!arg) s.stop(target->type().name + "." + op->name + " takes " + std::string(sb::argKindName(op->arg)));
    op->call(*target, *arg);
}

namespace {
void sendEntry(Session& s, const Args& a, bool trigger) {
    Found mover = s.need(a.text(0));
    Found other = s.need(a.text(1));
    auto* moverShape = mover.object->findComponentBelow<sb::CollisionShape>(true);
    auto* otherShape = other.object->findComponentBelow<sb::CollisionShape>(true);
    if (trigger) {
        // A trigger entry needs a shape on the entered side, so its absence stops the run before
        // anything is sent.
        if (!otherShape) s.stop(a.text(1) + " has no trigger volume");
        sb::physics::sendTriggerEntry(moverShape, otherShape);
    } else {
        sb::physics::sendContactEntry(moverShape, otherShape);
    }
}
sb::RidingInput& riding(Session& s) { return *s.world.service<sb::RidingInput>(); }
}  // namespace

void enter(Session& s, const Args& a) { sendEntry(s, a, true); }
void touch(Session& s, const Args& a) { sendEntry(s, a, false); }

void throttle(Session& s, const Args& a) { riding(s).throttle = static_cast<float>(a.number(0)); }
void brake(Session& s, const Args& a) { riding(s).brake = static_cast<float>(a.number(0)); }
void lean(Session& s, const Args& a) { riding(s).lean = static_cast<float>(a.number(0)); }
// Either "true" or "1" turns it on; any other word turns it off.
void boost(Session& s, const Args& a) { riding(s).boost = a.text(0) == "true" || a.text(0) == "1"; }

void pointer(Session& s, const Args& a) {
    auto& pointer = *s.world.service<sb::Pointer>();
    sb::PointerState state = pointer.state();
    state.position = {static_cast<float>(a.number(0)), static_cast<float>(a.number(1))};
    const std::string& how = a.text(2);
    // Both edges come from the old `held`, so it must be assigned after them. A first "down" sets
    // wentDown and held; a second one leaves held set and wentDown clear; "up" sets wentUp just
    // when the pointer was held. Any word but "up" leaves it held. No frame runs here, so the
    // state waits for the next one.
    state.wentDown = how == "down" && !state.held;
    state.wentUp = how == "up" && state.held;
    state.held = how != "up";
    pointer.set(state);
}

namespace {
sb::UiKey uiKeyNamed(const std::string& word) {
    static const std::pair<const char*, sb::UiKey> names[] = {{"up", sb::UiKey::Up},
                                                              {"down", sb::UiKey::Down},
                                                              {"left", sb::UiKey::Left},
                                                              {"right", sb::UiKey::Right},
                                                              {"enter", sb::UiKey::Enter},
                                                              {"space", sb::UiKey::Space},
                                                              {"escape", sb::UiKey::Escape},
                                                              {"pad-a", sb::UiKey::PadA},
                                                              {"pad-b", sb::UiKey::PadB},
                                                              {"pad-start", sb::UiKey::PadStart},
                                                              {"pad-back", sb::UiKey::PadBack},
                                                              {"backspace", sb::UiKey::Backspace},
                                                              {"other", sb::UiKey::Other}};
    for (auto& [name, k] : names)
        if (word == name) return k;
    return sb::UiKey::Other;  // the check lets no other word through
}
}  // namespace

void key(Session& s, const Args& a) {
    ensureService<sb::UiKeys>(s.world).press(uiKeyNamed(a.text(0)));
    s.frame();  // the screens take it in the frame's input phase
}

void keyHold(Session& s, const Args& a) {
    // Down as the window's key event puts it, frames for the time it is held, then up.
    auto& keys = ensureService<sb::UiKeys>(s.world);
    sb::UiKey k = uiKeyNamed(a.text(0));
    keys.hold(k, s.world.realTime());
    // Drops the key's name so that the time becomes the first word, where advance() reads it. The
    // time is rounded to whole frames there as well.
    advance(s, a.from(1));
    keys.release(k);
}

void windowFocusLost(Session& s, const Args&) {
    ensureService<sb::UiKeys>(s.world).loseFocus();
    s.frame();
}

void prefsSet(Session& s, const Args& a) {
    if (a[1].quoted)
        s.world.prefs().setString(a.text(0), a.text(1));
    else
        s.world.prefs().setInt(a.text(0), a.whole(1));
    // A script that sets up a saved game must not pass on one that was never written.
    if (std::string problem = s.world.prefs().savingProblem(); !problem.empty())
        s.stop("prefs set " + a.text(0) + ": not stored, " + problem);
}

// Judges the stored value and records the result itself, so a mismatch is a failed expectation and
// the script goes on. As in "prefs set", quotes choose between string and int.
void prefsExpect(Session& s, const Args& a) {
    const std::string& key = a.text(0);
    sb::PreferenceStore& prefs = s.world.prefs();
    Outcome o;
    if (a[1].quoted) {
        o.expected = "prefs " + key + " " + quote(a.text(1));
        o.actual = quote(prefs.getString(key));
        o.ok = prefs.getString(key) == a.text(1);
    } else {
        // What the game reads: an absent key reads as 0.
        o.expected = "prefs " + key + " " + a.text(1);
        // An absent key passes when 0 is expected; the added word tells it apart from a stored 0
        // in the message.
        o.actual = std::to_string(prefs.getInt(key)) + (prefs.hasKey(key) ? "" : " (absent)");
        o.ok = prefs.getInt(key) == a.whole(1);
    }
    s.record(o);
}

void set(Session& s, const Args& a) {
    if (std::string error = setField(s.world, a.text(0), a[1]); !error.empty()) s.stop(error);
}

void setStatic(Session& s, const Args& a) {
    // `script::` names the function that writes the field, which has the same name as this
    // command.
    if (std::string error = script::setStatic(s.world, a.text(0), a[1]); !error.empty()) s.stop(error);
}

namespace {
ScriptServices& services(Session& s) {
    if (!s.services) s.stop("this run has no stand-in services for '" + s.command->name + "'");
    return *s.services;
}
// The services answer with an error text, empty when all went well; anything else stops the run at
// the current command.
void done(Session& s, const std::string& error) {
    if (!error.empty()) s.stop(error);
}
}  // namespace

void adsInterstitial(Session& s, const Args& a) { done(s, services(s).ads("interstitial", a.text(0), "")); }
void adsRewarded(Session& s, const Args& a) { done(s, services(s).ads("rewarded", a.text(0), "")); }
void adsAppOpen(Session& s, const Args& a) { done(s, services(s).ads("appopen", a.text(0), "")); }
void adsMrecLoad(Session& s, const Args& a) { done(s, services(s).ads("mrec-load", a.text(0), "")); }
void adsRewardedResult(Session& s, const Args& a) { done(s, services(s).ads("rewarded-result", a.text(0), a.text(1))); }
void remoteValue(Session& s, const Args& a) { done(s, services(s).remoteValue(a.text(0), a.text(1))); }
void remoteClear(Session& s, const Args&) { done(s, services(s).remoteClear()); }

void remoteDocument(Session& s, const Args& a) {
    std::filesystem::path file = a.text(0);
    if (file.is_relative()) file = std::filesystem::path(s.script->file).parent_path() / file;
    std::ifstream in(file, std::ios::binary);
    if (!in) s.stop("cannot read the remote configuration " + file.string());
    // With exceptions turned off, broken JSON gives a discarded value, which is no object, so the
    // next line reports it together with arrays and plain values. This happens before anything is
    // cleared, so a bad file leaves the old values in place.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) s.stop(file.string() + " holds no object of keys");
    // The server holds what the document says, and nothing else.
    done(s, services(s).remoteClear());
    // Strings go over without their JSON quotes; everything else goes as JSON text, so true
    // becomes "true", 3 becomes "3" and a nested object its compact form.
    for (auto& [key, value] : doc.items())
        done(s, services(s).remoteValue(key, value.is_string() ? value.get<std::string>() : value.dump()));
}
void remoteFetch(Session& s, const Args& a) { done(s, services(s).remoteFetch(a.text(0))); }
// Just "available" counts as true; any other word reports the dependencies as missing.
void remoteDependencies(Session& s, const Args& a) { done(s, services(s).remoteDependencies(a.text(0) == "available")); }
void review(Session& s, const Args& a) { done(s, services(s).review(a.text(0) == "ok")); }

}  // namespace run

}  // namespace app::script
