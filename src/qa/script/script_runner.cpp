#include "qa/script/script_runner.h"

#include <cmath>
#include <cstdlib>

#include "platform/input/pointer.h"
#include "platform/input/riding_input.h"
#include "platform/physics/collision_shapes.h"
#include "platform/physics/entries.h"
#include "platform/ui/ui.h"
#include "qa/script/script_grammar.h"
#include "qa/script/script_specs.h"
#include "qa/script/script_values.h"

namespace app::script {

namespace {
constexpr double kDefaultUntilLimit = 60;

template <class T>
T& ensureService(sb::World& world) {
    if (!world.service<T>()) world.provide(std::make_shared<T>());
    return *world.service<T>();
}
}  // namespace

ScriptRunner::ScriptRunner(sb::World& world, std::ostream& out, ScriptServices* services)
    : world_(world), out_(out), services_(services) {
    sink_ = sb::Log::global().addSink([this](const sb::LogLine& l) { log_.push_back(l); });
    ensureService<sb::Pointer>(world_);
    ensureService<sb::RidingInput>(world_);
}

ScriptRunner::~ScriptRunner() { sb::Log::global().removeSink(sink_); }

void ScriptRunner::stop(const std::string& message) const { throw ScriptError(script_->file, line_, message); }

void ScriptRunner::frame() {
    world_.frame(step_);
    world_.service<sb::Pointer>()->endFrame();
}

RunResult ScriptRunner::run(const Script& script) {
    script_ = &script;
    result_ = {};
    try {
        for (const Command& c : script.commands) {
            line_ = c.line;
            execute(c);
        }
    } catch (const ScriptError& e) {
        out_ << e.what() << "\n";
        out_ << result_.passed << " passed, " << result_.failed << " failed\n";
        result_.exitCode = 2;
        return result_;
    }
    out_ << result_.passed << " passed, " << result_.failed << " failed\n";
    result_.exitCode = result_.failed == 0 ? 0 : 1;
    return result_;
}

namespace {

Found need(sb::World& world, const std::string& spec, const std::function<void(const std::string&)>& stop) {
    try {
        if (auto f = resolveSpec(world, spec)) return *f;
    } catch (const std::invalid_argument& e) {
        stop(e.what());
    }
    stop("nothing matches " + spec);
    return {};
}

}  // namespace

void ScriptRunner::execute(const Command& c) {
    auto stopper = [this](const std::string& m) { stop(m); };
    const auto& a = c.args;
    const std::string& n = c.name;

    if (n == "scene") {
        if (!world_.scenes().load(a[0].text)) stop("no scene named " + a[0].text);
        frame();  // the load happens at the end of this frame
        frame();  // woken and enabled; now started
    } else if (n == "advance") {
        int frames = static_cast<int>(std::llround(std::strtod(a[0].text.c_str(), nullptr) / step_));
        for (int i = 0; i < frames; ++i) frame();
    } else if (n == "step") {
        step_ = std::strtod(a[0].text.c_str(), nullptr);
    } else if (n == "frames") {
        int count = std::atoi(a[0].text.c_str());
        for (int i = 0; i < count; ++i) frame();
    } else if (n == "until") {
        std::size_t end = a.size();
        double limit = kDefaultUntilLimit;
        if (end >= 2 && !a[end - 2].quoted && a[end - 2].text == "within") {
            limit = std::strtod(a[end - 1].text.c_str(), nullptr);
            end -= 2;
        }
        double start = world_.realTime();
        Outcome o = evaluate(c, 0, end);
        while (!o.ok && world_.realTime() - start < limit - 1e-9) {
            frame();
            o = evaluate(c, 0, end);
        }
        if (a[0].text == "log" || a[0].text == "error-log") logCursor_ = log_.size();
        if (o.ok) {
            ++result_.passed;
        } else {
            ++result_.failed;
            out_ << script_->file << ":" << c.line << ": expected " << o.expected << " within " << limit << " s but was "
                 << o.actual << "\n";
        }
    } else if (n == "expect") {
        Outcome o = evaluate(c, 0, a.size());
        if (a[0].text == "log" || a[0].text == "error-log") logCursor_ = log_.size();
        if (o.ok) {
            ++result_.passed;
        } else {
            ++result_.failed;
            out_ << script_->file << ":" << c.line << ": expected " << o.expected << " but was " << o.actual << "\n";
        }
    } else if (n == "tap") {
        Found f = need(world_, a[0].text, stopper);
        auto* button = f.get<sb::Button>();
        if (!button) stop(a[0].text + " has no button");
        if (!button->object().liveInScene()) stop("the button " + a[0].text + " is inactive");
        if (!button->interactable || !button->enabled()) stop("the button " + a[0].text + " is not interactable");
        button->press();
    } else if (n == "call") {
        Found f = need(world_, a[0].text, stopper);
        sb::Component* target = f.component && f.component->type().operation(a[1].text) ? f.component : nullptr;
        if (!target)
            for (auto& comp : f.object->components())
                if (comp->type().operation(a[1].text)) {
                    target = comp.get();
                    break;
                }
        if (!target) stop(a[0].text + " has no operation " + a[1].text);
        const sb::OperationInfo* op = target->type().operation(a[1].text);
        auto arg = argumentFor(*op, a.size() > 2 ? &a[2] : nullptr);
        if (!arg) stop(target->type().name + "." + op->name + " takes " + std::string(sb::argKindName(op->arg)));
        op->call(*target, *arg);
    } else if (n == "enter" || n == "touch") {
        Found mover = need(world_, a[0].text, stopper);
        Found other = need(world_, a[1].text, stopper);
        auto* moverShape = mover.object->findComponentBelow<sb::CollisionShape>(true);
        auto* otherShape = other.object->findComponentBelow<sb::CollisionShape>(true);
        if (n == "enter") {
            if (!otherShape) stop(a[1].text + " has no trigger volume");
            sb::physics::sendTriggerEntry(moverShape, otherShape);
        } else {
            sb::physics::sendContactEntry(moverShape, otherShape);
        }
    } else if (n == "input") {
        auto& input = *world_.service<sb::RidingInput>();
        const std::string& v = a[1].text;
        float value = static_cast<float>(std::strtod(v.c_str(), nullptr));
        if (a[0].text == "throttle") input.throttle = value;
        else if (a[0].text == "brake") input.brake = value;
        else if (a[0].text == "lean") input.lean = value;
        else input.boost = v == "true" || v == "1";
    } else if (n == "pointer") {
        auto& pointer = *world_.service<sb::Pointer>();
        sb::PointerState s = pointer.state();
        s.position = {static_cast<float>(std::strtod(a[0].text.c_str(), nullptr)),
                      static_cast<float>(std::strtod(a[1].text.c_str(), nullptr))};
        const std::string& state = a[2].text;
        s.wentDown = state == "down" && !s.held;
        s.wentUp = state == "up" && s.held;
        s.held = state != "up";
        pointer.set(s);
    } else if (n == "prefs") {
        const std::string& key = a[1].text;
        if (a[0].text == "set") {
            if (a[2].quoted) world_.prefs().setString(key, a[2].text);
            else world_.prefs().setInt(key, std::atoi(a[2].text.c_str()));
        } else {
            bool ok;
            std::string actual;
            if (a[2].quoted) {
                actual = "\"" + world_.prefs().getString(key) + "\"";
                ok = world_.prefs().getString(key) == a[2].text;
            } else {
                // What the game reads: an absent key reads as 0.
                actual = std::to_string(world_.prefs().getInt(key)) + (world_.prefs().hasKey(key) ? "" : " (absent)");
                ok = world_.prefs().getInt(key) == std::atoi(a[2].text.c_str());
            }
            std::string expected = a[2].quoted ? "\"" + a[2].text + "\"" : a[2].text;
            if (ok) {
                ++result_.passed;
            } else {
                ++result_.failed;
                out_ << script_->file << ":" << c.line << ": expected prefs " << key << " " << expected << " but was " << actual
                     << "\n";
            }
        }
    } else if (n == "set") {
        bool isStatic = !a[0].quoted && a[0].text == "static";
        const std::string& path = isStatic ? a[1].text : a[0].text;
        const Token& value = isStatic ? a[2] : a[1];
        std::string error = isStatic ? setStatic(path, value) : setField(world_, path, value);
        if (!error.empty()) stop(error);
    } else if (n == "ads" || n == "remote" || n == "review") {
        if (!services_) stop("this run has no stand-in services for '" + n + "'");
        std::string error;
        if (n == "ads") error = services_->ads(a[0].text, a[1].text, a.size() > 2 ? a[2].text : "");
        else if (n == "review") error = services_->review(a[0].text == "ok");
        else if (a[0].text == "value") error = services_->remoteValue(a[1].text, a[2].text);
        else if (a[0].text == "clear") error = services_->remoteClear();
        else if (a[0].text == "fetch") error = services_->remoteFetch(a[1].text);
        else error = services_->remoteDependencies(a[1].text == "available");
        if (!error.empty()) stop(error);
    } else {
        stop("unknown command '" + n + "'");
    }
}

}  // namespace app::script
