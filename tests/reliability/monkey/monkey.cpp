/*
 * Turns a seeded random stream and the present state of the world into script text, and checks the
 * stored preferences against fixed ranges. nextStep draws a kind of action, lets one picker write
 * its lines and adds a wait; the caller plays the text before asking again, so the next step sees
 * what it changed. The pickers share one random stream, so an added or removed draw shifts the
 * choices after it. savedGameBreak stands apart from the monkey and only reads the preferences.
 */
#include "monkey/monkey.h"

#include <fmt/format.h>

#include "platform/core/preference_store.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "qa/script/script_selectors.h"
#include "shared/PrefsHandler.h"

namespace reliability {

namespace {

// What a tap may name: a pressable button the runner's selector finds again (names with
// spaces or quotes cannot be written as one word, and a twin earlier in its parent hides it).
bool tappable(sb::World& world, sb::Button& button, std::string& selector) {
    if (!button.canBePressed()) return false;
    // Filled before the checks below, so the caller may use the selector only when the result is
    // true.
    selector = pathSelector(button.object());
    if (selector.find_first_of(" \"#\\") != std::string::npos) return false;
    auto found = app::script::resolveSelector(world, selector);
    return found && found->object == &button.object();
}

}  // namespace

// Collects the object and its parents from the bottom up, then writes them from the root down: C
// under B under A gives "path:A/B/C".
std::string pathSelector(const sb::SceneObject& object) {
    std::vector<const sb::SceneObject*> chain;
    for (const sb::SceneObject* o = &object; o; o = o->parent()) chain.push_back(o);
    std::string path = "path:" + chain.back()->name();
    // The root is already written, so this starts one past it; an object without a parent adds
    // nothing here.
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) path += "/" + (*it)->name();
    return path;
}

// Stops at the first broken rule. A key that is missing reads as its default, which passes as long
// as there is at least one level and one bike, so an empty saved game breaks nothing.
std::optional<std::string> savedGameBreak(sb::PreferenceStore& prefs, const SavedGameRules& rules) {
    int coins = prefs.getInt(PrefsHandler::coins, 0);
    if (coins < 0) return fmt::format("Coins is {}", coins);
    int unlocked = prefs.getInt(PrefsHandler::unlockedLevel, 1);
    // With 20 levels, 21 passes in the rider flow and fails in the other.
    int mostUnlocked = rules.levels + (rules.riderFlow ? 1 : 0);
    if (unlocked < 1 || unlocked > mostUnlocked) return fmt::format("UnlockedLevel is {}, not 1 to {}", unlocked, mostUnlocked);
    // Counted from 0, unlike UnlockedLevel: with 20 levels the last allowed value is 19.
    int selected = prefs.getInt(PrefsHandler::selectedLevel, 0);
    if (selected < 0 || selected >= rules.levels) return fmt::format("SelectedLevel is {}, not 0 to {}", selected, rules.levels - 1);
    int vehicle = prefs.getInt(PrefsHandler::selectedVehicle, 0);
    if (vehicle < 0 || vehicle >= rules.bikes) return fmt::format("SelectedVehicle is {}, not 0 to {}", vehicle, rules.bikes - 1);
    // Bike 0 is always open: its key is never written.
    if (prefs.hasKey("UnlockSingleVehicle0")) return std::string("UnlockSingleVehicle0 was written");
    return std::nullopt;
}

// Keeps a reference to the world, which must outlive the monkey.
Monkey::Monkey(sb::World& world, std::uint64_t seed, bool patientRides) : world_(world), random_(seed), patientRides_(patientRides) {}

std::string Monkey::nextStep() {
    // While a tagged player exists, a patient monkey spends nine steps in ten just waiting 60 to
    // 300 frames. The flag is tested first, so an impatient monkey uses up no draw here.
    if (patientRides_ && world_.findTagged("Player") && random_.range(0, 10) < 9) return fmt::format("frames {}\n", random_.range(60, 301));
    std::string action;
    int pick = random_.range(0, 100);
    // The limits are cumulative and each upper end is exclusive: a pick of 84 rides, 85 is a
    // service event. The shares are 35, 20, 8, 22, 12 and 3 in a hundred.
    if (pick < 35)
        action = tapSomething();
    else if (pick < 55)
        action = keySomething();
    else if (pick < 63)
        action = clickSomewhere();
    else if (pick < 85)
        action = rideSomehow();
    else if (pick < 97)
        action = serviceEvent();
    else
        action = sceneSwitch();
    // Then some frames for it to take effect: a moment, or a while of riding or waiting.
    int frames = random_.range(0, 10) < 9 ? random_.range(1, 31) : random_.range(60, 301);
    // Each picker ends its text with a newline, so the wait lands on a line of its own.
    return action + fmt::format("frames {}\n", frames);
}

// Gathers the tappable buttons afresh on each call, then picks one with equal chances.
std::string Monkey::tapSomething() {
    std::vector<std::string> selectors;
    for (sb::SceneObject* o : world_.allObjects()) {
        if (!o->liveInScene()) continue;
        std::string selector;
        if (auto* button = o->findComponent<sb::Button>(); button && tappable(world_, *button, selector))
            selectors.push_back(std::move(selector));
    }
    // A key press needs nothing on screen, so the step still has an action, and the draw below
    // never gets an empty range.
    if (selectors.empty()) return keySomething();
    return "tap " + selectors[random_.range(0, static_cast<int>(selectors.size()))] + "\n";
}

std::string Monkey::keySomething() {
    static const char* const keys[] = {"up",     "down",  "left",  "right",     "enter",   "space",
                                       "escape", "pad-a", "pad-b", "pad-start", "pad-back"};
    // The upper end of an integer range is exclusive, so the array's size can be passed as it is.
    return fmt::format("key {}\n", keys[random_.range(0, static_cast<int>(std::size(keys)))]);
}

std::string Monkey::clickSomewhere() {
    // The script's canvas is 1280 x 720; a press is held for a few frames, sometimes dragged.
    float x = random_.range(0.0f, 1280.0f), y = random_.range(0.0f, 720.0f);
    std::string lines = fmt::format("pointer {:.1f} {:.1f} down\nframes {}\n", x, y, random_.range(1, 6));
    // One press in four is dragged. The new point replaces x and y, so the release below happens
    // where the drag ended.
    if (random_.range(0, 4) == 0) {
        x = random_.range(0.0f, 1280.0f);
        y = random_.range(0.0f, 720.0f);
        lines += fmt::format("pointer {:.1f} {:.1f} held\nframes 1\n", x, y);
    }
    return lines + fmt::format("pointer {:.1f} {:.1f} up\n", x, y);
}

std::string Monkey::rideSomehow() {
    // Draws 0 to 3, so the default case is the boost, as likely as each of the others.
    switch (random_.range(0, 4)) {
        case 0:
            return fmt::format("input throttle {:.2f}\n", random_.range(0.0f, 1.0f));
        case 1:
            return fmt::format("input brake {:.2f}\n", random_.range(0.0f, 1.0f));
        case 2:
            return fmt::format("input lean {:.2f}\n", random_.range(-1.0f, 1.0f));
        default:
            return fmt::format("input boost {}\n", random_.range(0, 2) ? "true" : "false");
    }
}

std::string Monkey::serviceEvent() {
    static const char* const events[] = {
        "ads interstitial ready",
        "ads interstitial none",
        "ads rewarded ready",
        "ads rewarded none",
        "ads appopen ready",
        "ads appopen none",
        "ads mrec-load succeed",
        "ads mrec-load fail",
        "ads rewarded-result completed TestNetwork",
        "ads rewarded-result closed TestNetwork",
        "remote fetch success",
        "remote fetch failure",
        "remote fetch throttled",
        "remote fetch pending",
        "remote fetch canceled",
        "remote fetch faulted",
        "remote dependencies available",
        "remote dependencies missing",
        "remote clear",
        "review ok",
        "review error",
        "window focus-lost",
    };
    // The remote switches the game reads, turned on or off on the stand-in server.
    static const char* const switches[] = {"appOpenAd",        "bannerAdShow",    "mrecBannerAdShow",
                                           "levelSelectionAd", "loadingScreenAd", "rewardedVideo"};
    // One event in five sets a remote switch; the rest come evenly from the fixed list above.
    if (random_.range(0, 5) == 0)
        return fmt::format("remote value {} \"{}\"\n", switches[random_.range(0, static_cast<int>(std::size(switches)))],
                           random_.range(0, 2) ? "true" : "false");
    return std::string(events[random_.range(0, static_cast<int>(std::size(events)))]) + "\n";
}

std::string Monkey::sceneSwitch() {
    int count = static_cast<int>(world_.scenes().sceneCount());
    // Without scenes there would be no index to draw, so a key press stands in.
    if (count == 0) return keySomething();
    return "scene " + world_.scenes().nameAt(random_.range(0, count)) + "\n";
}

}  // namespace reliability
