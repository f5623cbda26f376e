#include "desktop/input/screen_steering.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "desktop/input/ui_hit_test.h"
#include "desktop/scene_roots.h"
#include "platform/appservices/app_settings.h"
#include "platform/ui/ui.h"

namespace app {

namespace {

using Box = sb::ScreenRect::Box;

sb::Vec2 centre(const Box& b) { return {b.x + b.width / 2, b.y + b.height / 2}; }

// A button that refuses presses does not end the check: a live, interactable slider on the same
// object still counts.
bool pressable(const sb::SceneObject& o) {
    if (auto* b = o.findComponent<sb::Button>(); b && b->canBePressed()) return true;
    auto* s = o.findComponent<sb::Slider>();
    return s && s->interactable && s->isLive();
}

void collect(sb::SceneObject& root, std::vector<sb::SceneObject*>& out) {
    forEachLiveInDrawingOrder(root, [&](sb::SceneObject& o) {
        if (o.findComponent<sb::ScreenRect>() && pressable(o)) out.push_back(&o);
    });
}

}  // namespace

bool runsOneOf(const sb::Button& button, const std::vector<std::string>& operations) {
    return std::any_of(button.onPress.begin(), button.onPress.end(), [&](const sb::ButtonBinding& b) {
        return std::find(operations.begin(), operations.end(), b.operation) != operations.end();
    });
}

bool runsOnly(const sb::Button& button, const std::vector<std::string>& operations) {
    // all_of is true for an empty list, so a button without operations has to be ruled out first.
    return !button.onPress.empty() && std::all_of(button.onPress.begin(), button.onPress.end(), [&](const sb::ButtonBinding& b) {
        return std::find(operations.begin(), operations.end(), b.operation) != operations.end();
    });
}

ScreenSteering::ScreenSteering(sb::World& world, SteeringHints hints, std::function<UiCanvas()> canvas)
    : world_(world), hints_(std::move(hints)), canvas_(std::move(canvas)) {
    // An already provided UiKeys is kept, so that the sender of the presses and this steering
    // share one queue.
    if (!world_.service<sb::UiKeys>()) world_.provide(std::make_shared<sb::UiKeys>());
}

sb::UiKeys& ScreenSteering::keys() { return *world_.service<sb::UiKeys>(); }

std::vector<sb::SceneObject*> ScreenSteering::reachable() const {
    std::vector<sb::SceneObject*> all, out;
    for (sb::SceneObject* root : drawnRoots(world_)) collect(*root, all);
    UiCanvas canvas = canvas_();
    for (sb::SceneObject* o : all) {
        Box b = o->findComponent<sb::ScreenRect>()->boxIn(canvas.box);
        // A widget whose middle lies off the canvas is left out even when its edge shows.
        if (!canvas.box.contains(centre(b))) continue;
        // Reachable when the pointer could press it somewhere: its middle, or a little off it
        // where a badge on it covers the middle.
        for (auto [fx, fy] : {std::pair{0.5f, 0.5f}, {0.2f, 0.5f}, {0.8f, 0.5f}, {0.5f, 0.2f}, {0.5f, 0.8f}}) {
            UiHit hit = hitTest(world_, canvas.box, {b.x + b.width * fx, b.y + b.height * fy});
            sb::SceneObject* got = hit.button ? &hit.button->object() : hit.slider ? &hit.slider->object() : nullptr;
            if (got == o) {
                out.push_back(o);
                break;
            }
        }
    }
    return out;
}

void ScreenSteering::input() {
    sb::UiKeys& k = keys();
    std::vector<sb::SceneObject*> reach;
    // What the keys reach, and whether they ride; a focus that the screen took away (its panel
    // closed, a dialog covered it) moves on to the new screen's main button.
    auto look = [&] {
        reach = reachable();
        riding_ = std::all_of(reach.begin(), reach.end(), [&](sb::SceneObject* o) {
            auto* b = o->findComponent<sb::Button>();
            return b && runsOneOf(*b, hints_.ridingControls);
        });
        // A ride has no focus, nor has an intro that any key skips.
        bool skippable = std::any_of(reach.begin(), reach.end(), [&](sb::SceneObject* o) {
            auto* b = o->findComponent<sb::Button>();
            return b && runsOneOf(*b, hints_.skips);
        });
        if (riding_ || skippable) {
            k.focusShown = false;
            k.focus = {};
            return;
        }
        // The focus stands on the screen's main button even while it does not show (the
        // pointer was used last), so the first Enter presses that button.
        if (!k.focus || std::find(reach.begin(), reach.end(), k.focus.get()) == reach.end()) focusDefault(reach);
    };
    look();
    if (k.takeFocusLoss() && sb::settingsOf(world_).pauseWhenFocusLost && riding_ && world_.timeScale() > 0) {
        pressTopmost(hints_.pauses, reach);
        look();
    }
    for (sb::UiKey key : k.takePresses(world_.realTime())) {
        act(key, reach);
        look();  // a press may change the screen
    }
}

void ScreenSteering::act(sb::UiKey key, const std::vector<sb::SceneObject*>& reach) {
    using K = sb::UiKey;
    sb::UiKeys& k = keys();
    if (pressTopmost(hints_.skips, reach)) return;
    bool restart = key == K::Backspace || key == K::PadBack;
    if (restart && pressAnywhere(hints_.restarts)) return;
    if (key == K::Other) return;
    bool back = key == K::Escape || key == K::PadB || restart;
    bool press = key == K::Enter || key == K::Space || key == K::PadA;
    if (riding_) {
        // The riding keys ride; only the way back (the pause) is the screen's.
        if (back || key == K::PadStart) pressTopmost(hints_.backs, reach, true);
        return;
    }
    if ((press || key == K::PadStart) && pressTopmost(hints_.continues, reach)) return;
    if (back || key == K::PadStart) {
        if (pressTopmost(hints_.backs, reach, true) || !back) return;
        for (const std::string& onward : hints_.onwards)
            if (pressTopmost({onward}, reach, true)) return;
        return;
    }
    bool shown = k.focusShown && k.focus;
    k.focusShown = true;
    if (!k.focus) return;
    sb::SceneObject* f = k.focus.get();
    // The first arrow shows where the focus stands; it moves from the next one on.
    if (!shown && !press) return;
    if (press) {
        if (auto* b = f->findComponent<sb::Button>()) b->press();
        return;
    }
    if (auto* s = f->findComponent<sb::Slider>(); s && (key == K::Left || key == K::Right)) {
        float step = s->integersOnly ? 1.0f : (s->maxValue - s->minValue) / 20;
        s->setValue(s->value + (key == K::Right ? step : -step));
        return;
    }
    if (key == K::Up) move(0, 1, reach);
    if (key == K::Down) move(0, -1, reach);
    if (key == K::Left) move(-1, 0, reach);
    if (key == K::Right) move(1, 0, reach);
}

void ScreenSteering::move(float dx, float dy, const std::vector<sb::SceneObject*>& reach) {
    UiCanvas canvas = canvas_();
    sb::UiKeys& k = keys();
    Box from = k.focus->findComponent<sb::ScreenRect>()->boxIn(canvas.box);
    sb::SceneObject* best = nullptr;
    float bestScore = 0;
    for (sb::SceneObject* o : reach) {
        if (o == k.focus.get()) continue;
        Box to = o->findComponent<sb::ScreenRect>()->boxIn(canvas.box);
        sb::Vec2 d = centre(to) - centre(from);
        float along = d.x * dx + d.y * dy;
        if (along < 1) continue;
        // What lies straight that way (side by side with the focus across the move) comes
        // first, the nearest of it; else the nearest, off to the side counting double.
        bool inLine =
            dx != 0 ? to.y < from.y + from.height && from.y < to.y + to.height : to.x < from.x + from.width && from.x < to.x + to.width;
        float score = inLine ? along : 1e6f + along + 2 * std::abs(d.x * dy - d.y * dx);
        if (!best || score < bestScore) best = o, bestScore = score;
    }
    if (best) k.focus = best;
}

void ScreenSteering::focusDefault(const std::vector<sb::SceneObject*>& reach) {
    // The screen's main button where it names one; else the biggest widget (RESUME, CONTINUE)
    // and of two as big the later: the safer answer of a yes-or-no dialog, the newest open level.
    for (auto it = reach.rbegin(); it != reach.rend(); ++it)
        if (auto* b = (*it)->findComponent<sb::Button>(); b && b->focusFirst) {
            keys().focus = *it;
            return;
        }
    UiCanvas canvas = canvas_();
    sb::SceneObject* best = nullptr;
    float bestArea = -1;
    for (sb::SceneObject* o : reach) {
        Box b = o->findComponent<sb::ScreenRect>()->boxIn(canvas.box);
        // The >= lets the later of two equal areas win. An empty reach leaves best null, which
        // clears the focus.
        if (b.width * b.height >= bestArea) best = o, bestArea = b.width * b.height;
    }
    keys().focus = best;
}

bool ScreenSteering::pressTopmost(const std::vector<std::string>& operations, const std::vector<sb::SceneObject*>& reach, bool only) {
    return std::any_of(reach.rbegin(), reach.rend(), [&](sb::SceneObject* o) {
        auto* b = o->findComponent<sb::Button>();
        return b && (only ? runsOnly(*b, operations) : runsOneOf(*b, operations)) && b->press();
    });
}

bool ScreenSteering::pressAnywhere(const std::vector<std::string>& operations) {
    std::vector<sb::Button*> live;
    for (sb::SceneObject* root : drawnRoots(world_))
        forEachLiveInDrawingOrder(*root, [&](sb::SceneObject& o) {
            if (auto* b = o.findComponent<sb::Button>(); b && b->canBePressed() && runsOneOf(*b, operations)) live.push_back(b);
        });
    return std::any_of(live.rbegin(), live.rend(), [](sb::Button* b) { return b->press(); });
}

void ScreenSteering::clickedNowhere() {
    if (riding_) return;
    std::vector<sb::SceneObject*> reach = reachable();
    if (!pressTopmost(hints_.continues, reach)) pressTopmost(hints_.skips, reach);
}

void ScreenSteering::pointerUsed() { keys().focusShown = false; }

}  // namespace app
