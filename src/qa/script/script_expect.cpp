// The expectations of scripts, also used by "until": each evaluates once and says what it
// expected and what it found.

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/audio/audio.h"
#include "platform/core/field_types.h"
#include "platform/core/links.h"
#include "platform/input/ui_keys.h"
#include "platform/physics/physics_body.h"
#include "platform/ui/ui.h"
#include "qa/script/script_selectors.h"
#include "qa/script/script_table.h"
#include "qa/script/script_values.h"

namespace app::script {

namespace {

// Degrees an orientation may be off by when a script names no tolerance.
constexpr double kAngleTolerance = 0.01;

std::string quote(const std::string& s) { return "\"" + s + "\""; }
std::string num(double v) { return sb::detail::formatFloat(v); }
// The bound is inclusive and absolute, whatever the size of the two numbers. A NaN on either side
// compares false, so it matches nothing, not even another NaN.
bool close(double a, double b) { return std::abs(a - b) <= kNumberTolerance; }

// Both names come by value, so lowering them here leaves the caller's strings alone. The cast to
// unsigned char is needed because std::tolower is undefined for negative values, which a plain
// char can hold for bytes above 127.
bool sameSceneName(std::string a, std::string b) {
    for (auto& c : a) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (auto& c : b) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return a == b;
}

// An object that is not there gives a failed outcome and not a stop: "expect" counts one failure
// and goes on, and "until" can keep asking until the object appears.
Outcome missing(const std::string& expected, const std::string& selector) {
    return Outcome{false, expected, "nothing matching " + selector};
}

// Serves both "active" and "inactive". A selector with no match fails either of them, so
// "inactive" cannot pass on an object that is gone. When the selector picks a component, that
// component must be enabled and its object live in the scene; without one the object alone
// decides.
Outcome activity(Session& s, const Args& a, bool wantActive) {
    Outcome o;
    o.expected = a.text(0) + (wantActive ? " active" : " inactive");
    auto f = s.find(a.text(0));
    if (!f) return missing(o.expected, a.text(0));
    bool active = f->object->liveInScene() && (!f->component || f->component->enabled());
    o.ok = active == wantActive;
    o.actual = active ? "active" : "inactive";
    return o;
}

// "text", "name" and "tag": a text of the object.
template <class Read>
Outcome textOf(Session& s, const Args& a, const std::string& kind, Read read) {
    Outcome o;
    o.expected = kind + " of " + a.text(0) + " " + quote(a.text(1));
    auto f = s.find(a.text(0));
    if (!f) return missing(o.expected, a.text(0));
    // `read` returns nothing when the object lacks the text asked for, as "text" does for an
    // object without sb::Text. An empty string is a value of its own and is compared as one.
    std::optional<std::string> actual = read(*f);
    if (!actual) return Outcome{false, o.expected, a.text(0) + " has no text"};
    o.actual = quote(*actual);
    o.ok = *actual == a.text(1);
    return o;
}

sb::SoundSource* sourceOf(const Found& f) { return f.get<sb::SoundSource>(); }

// The log lines from `from` on that start with the text; error lines only when asked.
std::optional<std::size_t> findLine(Session& s, const std::string& text, std::size_t from, bool errorsOnly) {
    // rfind with position 0 can match at the start of a line and nowhere else, so this is a prefix
    // test, and an empty text matches any line of the right level. The index returned counts from
    // the start of the whole log, also when the search begins at `from`.
    const std::vector<sb::LogLine>& log = s.log();
    for (std::size_t i = from; i < log.size(); ++i)
        if (log[i].text.rfind(text, 0) == 0 && (!errorsOnly || log[i].level == sb::LogLevel::Error)) return i;
    return std::nullopt;
}

// The next line after the last match of "expect log" (or "expect error-log"); a match moves on.
Outcome nextLine(Session& s, const Args& a, bool errorsOnly) {
    const std::string& text = a.text(0);
    Outcome o;
    // logCursor is the index just past the last matched line, so the line before it is the one to
    // name. At 0 nothing has matched yet and there is no such line to read.
    o.expected = (errorsOnly ? "an error line " : "a log line ") + quote(text) +
                 (s.logCursor > 0 ? " after " + quote(s.log()[s.logCursor - 1].text) : "");
    auto hit = findLine(s, text, s.logCursor, errorsOnly);
    o.ok = hit.has_value();
    if (hit) {
        o.settle = [&s, at = *hit] { s.logCursor = at + 1; };
        return o;
    }
    // No match after the cursor: any match lies before it.
    if (auto earlier = findLine(s, text, 0, errorsOnly))
        o.actual = quote(s.log()[*earlier].text) + " only before it";
    else
        o.actual = s.log().size() > s.logCursor ? "last line " + quote(s.log().back().text) : "no new line";
    return o;
}

// Every sound source's tally now, for the next "expect played" to count from.
std::vector<Session::PlayTally> tallies(sb::World& world) {
    std::vector<Session::PlayTally> out;
    for (sb::SceneObject* o : world.allObjects())
        for (auto& c : o->components())
            if (auto* source = dynamic_cast<sb::SoundSource*>(c.get())) out.push_back({source, source->clipStarts()});
    return out;
}

}  // namespace

namespace expect {

Outcome active(Session& s, const Args& a) { return activity(s, a, true); }
Outcome inactive(Session& s, const Args& a) { return activity(s, a, false); }

Outcome text(Session& s, const Args& a) {
    return textOf(s, a, "text", [](const Found& f) -> std::optional<std::string> {
        if (auto* t = f.get<sb::Text>()) return t->text;
        return std::nullopt;
    });
}
Outcome name(Session& s, const Args& a) {
    return textOf(s, a, "name", [](const Found& f) -> std::optional<std::string> { return f.object->name(); });
}
Outcome tag(Session& s, const Args& a) {
    return textOf(s, a, "tag", [](const Found& f) -> std::optional<std::string> { return f.object->tag(); });
}

Outcome interactable(Session& s, const Args& a) {
    Outcome o;
    o.expected = a.text(0) + " interactable " + a.text(1);
    auto f = s.find(a.text(0));
    if (!f) return missing(o.expected, a.text(0));
    // Left without a value because each path below either sets it or returns. A button is looked
    // for before a slider, so on an object with both the button decides.
    bool actual;
    if (auto* b = f->get<sb::Button>())
        actual = b->interactable;
    else if (auto* sl = f->get<sb::Slider>())
        actual = sl->interactable;
    else
        return Outcome{false, o.expected, a.text(0) + " has no button"};
    o.actual = actual ? "true" : "false";
    o.ok = actual == (a.text(1) == "true");
    return o;
}

Outcome fill(Session& s, const Args& a) {
    Outcome o;
    o.expected = "fill of " + a.text(0) + " " + a.text(1);
    auto f = s.find(a.text(0));
    if (!f) return missing(o.expected, a.text(0));
    auto* img = f->get<sb::Image>();
    if (!img) return Outcome{false, o.expected, a.text(0) + " has no image"};
    o.actual = num(img->fillAmount);
    o.ok = close(img->fillAmount, a.number(1));
    return o;
}

Outcome sprite(Session& s, const Args& a) {
    Outcome o;
    o.expected = "sprite of " + a.text(0) + " " + a.text(1);
    auto f = s.find(a.text(0));
    if (!f) return missing(o.expected, a.text(0));
    // An sb::Image is looked for first and an sb::SpriteDrawable second. The sprite is told by its
    // name, which must match exactly, upper and lower case included.
    std::string actual;
    if (auto* img = f->get<sb::Image>())
        actual = img->sprite.name;
    else if (auto* sr = f->get<sb::SpriteDrawable>())
        actual = sr->sprite.name;
    else
        return Outcome{false, o.expected, a.text(0) + " has no image"};
    o.actual = actual.empty() ? "none" : actual;
    o.ok = actual == a.text(1);
    return o;
}

Outcome volume(Session& s, const Args& a) {
    Outcome o;
    o.expected = "volume of " + a.text(0) + " " + a.text(1);
    auto f = s.find(a.text(0));
    if (!f) return missing(o.expected, a.text(0));
    auto* src = sourceOf(*f);
    if (!src) return Outcome{false, o.expected, a.text(0) + " has no audio source"};
    o.actual = num(src->volume);
    o.ok = close(src->volume, a.number(1));
    return o;
}

Outcome playing(Session& s, const Args& a) {
    Outcome o;
    o.expected = "playing of " + a.text(0) + " " + a.text(1);
    auto f = s.find(a.text(0));
    if (!f) return missing(o.expected, a.text(0));
    auto* src = sourceOf(*f);
    if (!src) return Outcome{false, o.expected, a.text(0) + " has no audio source"};
    o.actual = src->isPlaying() ? "true" : "false";
    // The second word is compared with "true", so any other word asks for a source that is not
    // playing.
    o.ok = src->isPlaying() == (a.text(1) == "true");
    return o;
}

// A clip started on the source since the last "expect played", as its main clip or a one-shot.
Outcome played(Session& s, const Args& a) {
    Outcome o;
    const bool anyClip = !a.has(1);
    o.expected = (anyClip ? std::string("a sound") : a.text(1)) + " played on " + a.text(0);
    // Set before the first return and passed along in each of them, because record() runs it for
    // failures too: after an "expect played" the count starts anew either way. It takes the
    // tallies of the whole world, so earlier starts on other sources stop counting as well. Under
    // "until" it runs once, at the end, so starts add up over the frames waited.
    o.settle = [&s] { s.plays = tallies(s.world); };
    auto f = s.find(a.text(0));
    if (!f) return {false, o.expected, "nothing matching " + a.text(0), o.settle};
    auto* src = sourceOf(*f);
    if (!src) return {false, o.expected, a.text(0) + " has no audio source", o.settle};

    // Stays null for a source that was not in the last tally, such as one created since; all its
    // starts then count as new.
    const std::vector<sb::SoundSource::ClipStarts>* before = nullptr;
    for (auto& t : s.plays)
        if (t.source.get() == src) before = &t.starts;
    std::string started;
    // The tallies are running totals, so what is new is a difference. A clip with 2 main and 1
    // one-shot starts before, and 2 and 3 now, gives 5 - 3 = 2 and is listed with " x2". The loop
    // goes on after a match so that the message names each clip that started.
    for (auto& now : src->clipStarts()) {
        int earlier = 0;
        if (before)
            for (auto& b : *before)
                if (b.clip == now.clip) earlier = b.asMain + b.asOneShot;
        int since = now.asMain + now.asOneShot - earlier;
        if (since <= 0) continue;
        started += (started.empty() ? "" : ", ") + now.clip + (since > 1 ? " x" + std::to_string(since) : "");
        o.ok = o.ok || anyClip || now.clip == a.text(1);
    }
    o.actual = started.empty() ? "nothing played" : "played " + started;
    return o;
}

Outcome timescale(Session& s, const Args& a) {
    return {close(s.world.timeScale(), a.number(0)), "time scale " + a.text(0), num(s.world.timeScale())};
}

Outcome scene(Session& s, const Args& a) {
    // Upper and lower case do not matter here, so "Garage" matches "garage". With no active scene
    // the name is empty, which the message shows as "no scene".
    const std::string& active = s.world.scenes().activeName();
    return {sameSceneName(active, a.text(0)), "scene " + a.text(0), active.empty() ? "no scene" : active};
}

namespace {
// Shared by static and object fields. A value that could not be read fails with the reader's error
// in place of what was found. The second word goes to sameValue as a token and not as plain text,
// so it still carries whether it was quoted.
Outcome valueOf(const Args& a, std::optional<std::string> text, const std::string& error) {
    Outcome o;
    o.expected = a.text(0) + " " + (a[1].quoted ? quote(a.text(1)) : a.text(1));
    if (!text) return Outcome{false, o.expected, error};
    o.actual = *text;
    o.ok = sameValue(*text, a[1]);
    return o;
}
}  // namespace

// A static field that cannot be read ends the whole run: stop() throws, so valueOf below always
// gets a text here.
Outcome staticField(Session& s, const Args& a) {
    std::string error;
    auto text = staticText(s.world, a.text(0), error);
    if (!text) s.stop(error);
    return valueOf(a, text, error);
}

// Unlike a static field, an object's field that cannot be read is an ordinary failure, so "until"
// can go on waiting for it to become readable.
Outcome field(Session& s, const Args& a) {
    std::string error;
    auto text = fieldText(s.world, a.text(0), error);
    return valueOf(a, text, error);
}

Outcome position(Session& s, const Args& a) {
    sb::Vec3 want(a.number(1), a.number(2), a.number(3));
    // The tolerance holds for each axis by itself, not for the distance. With 0.1, a position off
    // by 0.09 on all three axes passes although it lies about 0.156 away.
    double tolerance = a.has(4) ? a.number(4) : kNumberTolerance;
    Outcome o;
    o.expected = fmt::format("position of {} {} {} {}", a.text(0), num(want.x), num(want.y), num(want.z));
    auto f = s.find(a.text(0));
    if (!f) return missing(o.expected, a.text(0));
    sb::Vec3 p = f->object->transform().position();
    o.actual = fmt::format("{} {} {}", num(p.x), num(p.y), num(p.z));
    o.ok = std::abs(p.x - want.x) <= tolerance && std::abs(p.y - want.y) <= tolerance && std::abs(p.z - want.z) <= tolerance;
    return o;
}

// Orientations compare by the angle of the turn from one to the other, so angles that name
// the same orientation (370 and 10, or a flip written two ways) match.
Outcome rotation(Session& s, const Args& a) {
    sb::Vec3 want(a.number(1), a.number(2), a.number(3));
    double tolerance = a.has(4) ? a.number(4) : kAngleTolerance;
    Outcome o;
    o.expected = fmt::format("rotation of {} {} {} {}", a.text(0), num(want.x), num(want.y), num(want.z));
    auto f = s.find(a.text(0));
    if (!f) return missing(o.expected, a.text(0));
    const sb::Transform& t = f->object->transform();
    // The turn that leads from the wanted orientation to the actual one. For a unit quaternion the
    // vector part has length sin(angle / 2) and w is cos(angle / 2), so a quarter turn has 0.7071
    // in both, atan2 gives 45 degrees and doubling gives 90.
    glm::dquat between = glm::inverse(glm::dquat(sb::quatFromEuler(want))) * glm::dquat(t.rotation());
    // A quaternion and its negative are the same orientation, so the sign of w is dropped;
    // otherwise 370 against 10 degrees could read as a full turn off and not as 0. This also keeps
    // the result between 0 and 180. atan2 stays exact for tiny angles, where an arc cosine near 1
    // loses its digits.
    double off = glm::degrees(2 * std::atan2(glm::length(glm::dvec3(between.x, between.y, between.z)), std::abs(between.w)));
    // Thousandths of a degree are plenty to read, and keep float noise (1e-13) out of the message.
    auto degrees = [](double v) { return num(std::round(v * 1000) / 1000 + 0.0); };
    sb::Vec3 angles = t.anglesDegrees();
    // Rounding a small negative angle gives -0, and the "+ 0.0" in the helper turns that into a
    // plain 0. The rounding is for the message alone: the comparison below takes the unrounded
    // angle.
    o.actual = fmt::format("{} {} {} ({} degrees off)", degrees(angles.x), degrees(angles.y), degrees(angles.z), degrees(off));
    o.ok = off <= tolerance;
    return o;
}

// A component's own switch, whatever its object's activity ("active" tells that).
Outcome enabled(Session& s, const Args& a) {
    Outcome o;
    o.expected = a.text(1) + " on " + a.text(0) + (a.text(2) == "true" ? " enabled" : " disabled");
    auto f = s.find(a.text(0));
    if (!f) return missing(o.expected, a.text(0));
    const sb::Component* component = nullptr;
    // The component the selector picked goes first, so that with several of one type on the object
    // the script can mean a certain one. Otherwise the first component with exactly this type name
    // is taken.
    if (f->component && f->component->type().name == a.text(1)) component = f->component;
    for (std::size_t i = 0; !component && i < f->object->components().size(); ++i)
        if (f->object->components()[i]->type().name == a.text(1)) component = f->object->components()[i].get();
    if (!component) return Outcome{false, o.expected, a.text(0) + " has no " + a.text(1)};
    o.actual = component->enabled() ? "enabled" : "disabled";
    o.ok = component->enabled() == (a.text(2) == "true");
    return o;
}

namespace {
// The selected object's body, or the outcome that says it has none.
const sb::PhysicsBody* bodyOf(Session& s, const std::string& selector, const std::string& expected, Outcome& none) {
    // Returns null just when `none` has been filled. The callers pass the `expected` of the very
    // outcome that `none` refers to; this works because the new Outcome is built in full, with its
    // own copy of the text, before it is assigned over the old one.
    auto f = s.find(selector);
    if (!f)
        none = missing(expected, selector);
    else if (auto* body = f->get<sb::PhysicsBody>())
        return body;
    else
        none = Outcome{false, expected, selector + " has no physics body"};
    return nullptr;
}
}  // namespace

Outcome velocity(Session& s, const Args& a) {
    sb::Vec3 want(a.number(1), a.number(2), a.number(3));
    double tolerance = a.has(4) ? a.number(4) : kNumberTolerance;
    Outcome o;
    o.expected = fmt::format("velocity of {} {} {} {}", a.text(0), num(want.x), num(want.y), num(want.z));
    const sb::PhysicsBody* body = bodyOf(s, a.text(0), o.expected, o);
    if (!body) return o;
    sb::Vec3 v = body->velocity();
    o.actual = fmt::format("{} {} {}", num(v.x), num(v.y), num(v.z));
    // As with positions, each axis is held to the tolerance by itself.
    o.ok = std::abs(v.x - want.x) <= tolerance && std::abs(v.y - want.y) <= tolerance && std::abs(v.z - want.z) <= tolerance;
    return o;
}

Outcome speed(Session& s, const Args& a) {
    const bool above = a.text(1) == "above";
    Outcome o;
    o.expected = fmt::format("speed of {} {} {}", a.text(0), a.text(1), a.text(2));
    const sb::PhysicsBody* body = bodyOf(s, a.text(0), o.expected, o);
    if (!body) return o;
    double speed = glm::length(glm::dvec3(body->velocity()));
    o.actual = num(speed);
    // Both comparisons are strict and have no tolerance: a speed of exactly 5 is neither above 5
    // nor below 5. The direction of travel does not matter, as the speed is the length of the
    // velocity.
    o.ok = above ? speed > a.number(2) : speed < a.number(2);
    return o;
}

Outcome log(Session& s, const Args& a) { return nextLine(s, a, false); }
// Shares its cursor with "expect log": a matched error line also moves the point from which the
// next "expect log" searches, and the other way round.
Outcome errorLog(Session& s, const Args& a) { return nextLine(s, a, true); }

// No line with the text in the whole run.
Outcome noLog(Session& s, const Args& a) {
    auto hit = findLine(s, a.text(0), 0, false);
    return {!hit, "no log line " + quote(a.text(0)), hit ? "the line " + quote(s.log()[*hit].text) : "none"};
}

Outcome toast(Session& s, const Args& a) {
    Outcome o;
    o.expected = "toast " + quote(a.text(0)) + " for " + a.text(1) + " s";
    // Without services there is no toast to look at, which is a failure and not a stop. Just the
    // last toast is compared, so an earlier one with the right text does not count.
    auto shown = s.services ? s.services->lastToast() : std::nullopt;
    if (!shown) return Outcome{false, o.expected, "no toast"};
    o.actual = "toast " + quote(shown->text) + " for " + num(shown->seconds) + " s";
    o.ok = shown->text == a.text(0) && close(shown->seconds, a.number(1));
    return o;
}

Outcome ads(Session& s, const Args& a) {
    // No services and a counter the services do not know both come out as nothing, and both stop
    // the run. The count must match exactly; it is no lower bound.
    auto count = s.services ? s.services->adsCounter(a.text(0)) : std::nullopt;
    if (!count) s.stop("this run has no ad stand-ins to count " + a.text(0));
    return {*count == a.whole(1), "ads " + a.text(0) + " " + a.text(1), std::to_string(*count)};
}

Outcome link(Session& s, const Args& a) {
    // The cast gives null when the world's link opener is not the recording one; the run then
    // stops, since there is no list of links to compare with.
    auto* recorder = dynamic_cast<sb::RecordingLinkOpener*>(&s.world.links());
    if (!recorder) s.stop("this run opens links for real and cannot check them");
    Outcome o;
    o.expected = "link " + quote(a.text(0));
    o.actual = recorder->opened().empty() ? "no link" : "last link " + quote(recorder->opened().back());
    // Any link opened so far will do, not just the last one, although the message names the last.
    for (auto& l : recorder->opened()) o.ok = o.ok || l == a.text(0);
    return o;
}

Outcome focus(Session& s, const Args& a) {
    auto* keys = s.world.service<sb::UiKeys>();
    // A focus that is set but not shown counts as no focus. Looking the service up without
    // creating it is enough, because a world without UiKeys shows none either.
    const sb::SceneObject* shown = keys && keys->focusShown ? keys->focus.get() : nullptr;
    Outcome o;
    o.expected = "the focus on " + a.text(0);
    o.actual = shown ? "the focus on " + shown->name() : "no focus shown";
    // The word "none" is taken before selectors are tried and asks that no focus be shown. A
    // selector that matches nothing leaves the outcome failed, even while no focus is shown.
    if (a.text(0) == "none")
        o.ok = !shown;
    else if (auto f = s.find(a.text(0)))
        o.ok = shown == f->object;
    return o;
}

Outcome quit(Session& s, const Args&) {
    // Tells whether the quit was asked for. The runner itself does not look at the request, so the
    // commands after it still run.
    bool quit = s.world.quitRequested();
    return {quit, "a quit request", quit ? "quit" : "still running"};
}

}  // namespace expect

}  // namespace app::script
