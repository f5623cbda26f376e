/*
 * Walks the drawn roots depth first, parents before children, and lets each match replace the one
 * before, so the last in walk order wins. leadsBack() judges a button by its bound operations, and
 * pressEscape() presses the result.
 */
#include "desktop/input/escape_button.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "desktop/scene_roots.h"

namespace app {

namespace {

bool leadsBack(const sb::Button& b) {
    static constexpr std::array words = {"back", "close", "cancel", "pause", "resume"};
    for (const auto& binding : b.onPress) {
        std::string op = binding.operation;
        // Lower-cased because the words are: GoBack becomes goback, which contains back.
        std::transform(op.begin(), op.end(), op.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        for (const char* w : words)
            if (op.find(w) != std::string::npos) return true;
    }
    return false;
}

void walk(sb::SceneObject& o, sb::Button*& last) {
    // Stops at an inactive or dying object, so nothing beneath it is considered either.
    if (!o.liveInScene() || o.isBeingDestroyed()) return;
    if (auto* b = o.findComponent<sb::Button>(); b && b->canBePressed() && leadsBack(*b)) last = b;
    for (sb::SceneObject* c : o.transform().children()) walk(*c, last);
}

}  // namespace

sb::Button* escapeButton(sb::World& world) {
    sb::Button* last = nullptr;
    for (sb::SceneObject* root : drawnRoots(world)) walk(*root, last);
    return last;
}

bool pressEscape(sb::World& world) {
    sb::Button* b = escapeButton(world);
    return b && b->press();
}

}  // namespace app
