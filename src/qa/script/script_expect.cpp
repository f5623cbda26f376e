// The expectations of scripts, also used by "until".

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "platform/audio/audio.h"
#include "platform/core/field_types.h"
#include "platform/core/links.h"
#include "platform/ui/ui.h"
#include "qa/script/script_grammar.h"
#include "qa/script/script_runner.h"
#include "qa/script/script_specs.h"
#include "qa/script/script_values.h"

namespace app::script {

namespace {

std::string quote(const std::string& s) { return "\"" + s + "\""; }
std::string num(double v) { return sb::detail::formatFloat(v); }
double toNumber(const Token& t) { return std::strtod(t.text.c_str(), nullptr); }
bool close(double a, double b) { return std::abs(a - b) <= kNumberTolerance; }

bool sameSceneName(std::string a, std::string b) {
    for (auto& c : a) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (auto& c : b) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return a == b;
}

}  // namespace

ScriptRunner::Outcome ScriptRunner::evaluate(const Command& c, std::size_t from, std::size_t to) {
    const std::vector<Token> w(c.args.begin() + static_cast<long>(from), c.args.begin() + static_cast<long>(to));
    const std::string& kind = w[0].text;
    Outcome o;
    auto find = [&](const std::string& spec) -> std::optional<Found> {
        try {
            return resolveSpec(world_, spec);
        } catch (const std::invalid_argument& e) {
            stop(e.what());
        }
    };
    auto missing = [&](const std::string& expected, const std::string& spec) {
        return Outcome{false, expected, "nothing matching " + spec};
    };

    if (kind == "active" || kind == "inactive") {
        bool wantActive = kind == "active";
        o.expected = w[1].text + " " + kind;
        auto f = find(w[1].text);
        if (!f) return missing(o.expected, w[1].text);
        bool active = f->object->liveInScene() && (!f->component || f->component->enabled());
        o.ok = active == wantActive;
        o.actual = active ? "active" : "inactive";
        return o;
    }
    if (kind == "text" || kind == "name" || kind == "tag") {
        o.expected = kind + " of " + w[1].text + " " + quote(w[2].text);
        auto f = find(w[1].text);
        if (!f) return missing(o.expected, w[1].text);
        std::string actual;
        if (kind == "name") actual = f->object->name();
        else if (kind == "tag") actual = f->object->tag();
        else if (auto* t = f->get<sb::Text>()) actual = t->text;
        else return Outcome{false, o.expected, w[1].text + " has no text"};
        o.actual = quote(actual);
        o.ok = actual == w[2].text;
        return o;
    }
    if (kind == "interactable") {
        bool want = w[2].text == "true";
        o.expected = w[1].text + " interactable " + w[2].text;
        auto f = find(w[1].text);
        if (!f) return missing(o.expected, w[1].text);
        bool actual;
        if (auto* b = f->get<sb::Button>()) actual = b->interactable;
        else if (auto* s = f->get<sb::Slider>()) actual = s->interactable;
        else return Outcome{false, o.expected, w[1].text + " has no button"};
        o.actual = actual ? "true" : "false";
        o.ok = actual == want;
        return o;
    }
    if (kind == "fill") {
        o.expected = "fill of " + w[1].text + " " + w[2].text;
        auto f = find(w[1].text);
        if (!f) return missing(o.expected, w[1].text);
        auto* img = f->get<sb::Image>();
        if (!img) return Outcome{false, o.expected, w[1].text + " has no image"};
        o.actual = num(img->fillAmount);
        o.ok = close(img->fillAmount, toNumber(w[2]));
        return o;
    }
    if (kind == "sprite") {
        o.expected = "sprite of " + w[1].text + " " + w[2].text;
        auto f = find(w[1].text);
        if (!f) return missing(o.expected, w[1].text);
        std::string actual;
        if (auto* img = f->get<sb::Image>()) actual = img->sprite.name;
        else if (auto* sr = f->get<sb::SpriteDrawable>()) actual = sr->sprite.name;
        else return Outcome{false, o.expected, w[1].text + " has no image"};
        o.actual = actual.empty() ? "none" : actual;
        o.ok = actual == w[2].text;
        return o;
    }
    if (kind == "volume" || kind == "playing") {
        o.expected = kind + " of " + w[1].text + " " + w[2].text;
        auto f = find(w[1].text);
        if (!f) return missing(o.expected, w[1].text);
        auto* src = f->get<sb::SoundSource>();
        if (!src) return Outcome{false, o.expected, w[1].text + " has no audio source"};
        if (kind == "volume") {
            o.actual = num(src->volume);
            o.ok = close(src->volume, toNumber(w[2]));
        } else {
            o.actual = src->isPlaying() ? "true" : "false";
            o.ok = src->isPlaying() == (w[2].text == "true");
        }
        return o;
    }
    if (kind == "timescale") {
        o.expected = "time scale " + w[1].text;
        o.actual = num(world_.timeScale());
        o.ok = close(world_.timeScale(), toNumber(w[1]));
        return o;
    }
    if (kind == "scene") {
        o.expected = "scene " + w[1].text;
        o.actual = world_.scenes().activeName().empty() ? "no scene" : world_.scenes().activeName();
        o.ok = sameSceneName(world_.scenes().activeName(), w[1].text);
        return o;
    }
    if (kind == "static" || kind == "field") {
        o.expected = w[1].text + " " + (w[2].quoted ? quote(w[2].text) : w[2].text);
        std::string error;
        auto text = kind == "static" ? staticText(w[1].text, error) : fieldText(world_, w[1].text, error);
        if (!text) {
            if (kind == "static") stop(error);
            return Outcome{false, o.expected, error};
        }
        o.actual = *text;
        o.ok = sameValue(*text, w[2]);
        return o;
    }
    if (kind == "position") {
        sb::Vec3 want(toNumber(w[2]), toNumber(w[3]), toNumber(w[4]));
        double tolerance = w.size() > 5 ? toNumber(w[5]) : kNumberTolerance;
        o.expected = fmt::format("position of {} {} {} {}", w[1].text, num(want.x), num(want.y), num(want.z));
        auto f = find(w[1].text);
        if (!f) return missing(o.expected, w[1].text);
        sb::Vec3 p = f->object->transform().position();
        o.actual = fmt::format("{} {} {}", num(p.x), num(p.y), num(p.z));
        o.ok = std::abs(p.x - want.x) <= tolerance && std::abs(p.y - want.y) <= tolerance && std::abs(p.z - want.z) <= tolerance;
        return o;
    }
    if (kind == "log" || kind == "error-log" || kind == "no-log") {
        const std::string& text = w[1].text;
        bool errorsOnly = kind == "error-log";
        std::size_t start = kind == "no-log" ? 0 : logCursor_;
        const sb::LogLine* hit = nullptr;
        for (std::size_t i = start; i < log_.size() && !hit; ++i)
            if (log_[i].text.rfind(text, 0) == 0 && (!errorsOnly || log_[i].level == sb::LogLevel::Error)) hit = &log_[i];
        if (kind == "no-log") {
            o.expected = "no log line " + quote(text);
            o.ok = !hit;
            o.actual = hit ? "the line " + quote(hit->text) : "none";
        } else {
            o.expected = (errorsOnly ? "an error line " : "a log line ") + quote(text);
            o.ok = hit != nullptr;
            o.actual = log_.size() > start ? "last line " + quote(log_.back().text) : "no new line";
        }
        return o;
    }
    if (kind == "toast") {
        o.expected = "toast " + quote(w[1].text) + " for " + w[2].text + " s";
        auto toast = services_ ? services_->lastToast() : std::nullopt;
        if (!toast) return Outcome{false, o.expected, "no toast"};
        o.actual = "toast " + quote(toast->text) + " for " + num(toast->seconds) + " s";
        o.ok = toast->text == w[1].text && close(toast->seconds, toNumber(w[2]));
        return o;
    }
    if (kind == "ads") {
        o.expected = "ads " + w[1].text + " " + w[2].text;
        auto count = services_ ? services_->adsCounter(w[1].text) : std::nullopt;
        if (!count) stop("this run has no ad stand-ins to count " + w[1].text);
        o.actual = std::to_string(*count);
        o.ok = *count == std::atoi(w[2].text.c_str());
        return o;
    }
    if (kind == "link") {
        o.expected = "link " + quote(w[1].text);
        auto* recorder = dynamic_cast<sb::RecordingLinkOpener*>(&world_.links());
        if (!recorder) stop("this run opens links for real and cannot check them");
        o.actual = recorder->opened().empty() ? "no link" : "last link " + quote(recorder->opened().back());
        for (auto& l : recorder->opened()) o.ok = o.ok || l == w[1].text;
        return o;
    }
    if (kind == "quit") {
        o.expected = "a quit request";
        o.ok = world_.quitRequested();
        o.actual = o.ok ? "quit" : "still running";
        return o;
    }
    stop("unknown expectation '" + kind + "'");
}

}  // namespace app::script
