/*
 * Runs the key-binding screen in two states: moving among numbered places, or waiting for the key
 * that a chosen box should take. Two places make a row, so place / 2 is the action and place % 2
 * its slot. Keys, clicks and the pad's back button work on the same selection and waiting flag.
 */
#include "desktop/service_screens/controls_editor.h"

#include <algorithm>

#include <SDL2/SDL_scancode.h>

namespace app {

// Centres the panel and measures the rest from it, y upwards. On a canvas 720 high the panel
// starts at y 80, so row 0 sits at 80 + 560 - 186 = 454 and row 1 at 392.
ControlsScreenLayout ControlsScreenLayout::of(const sb::ScreenRect::Box& c) {
    ControlsScreenLayout l;
    float w = 760, h = 560;
    l.panel = {c.x + (c.width - w) / 2, c.y + (c.height - h) / 2, w, h};
    l.title = {l.panel.x, l.panel.y + h - 76, w, 56};
    l.hint = {l.panel.x, l.panel.y + h - 116, w, 32};
    for (int a = 0; a < kRidingActions; ++a) {
        float y = l.panel.y + h - 186 - 62 * float(a);
        l.labels[a] = {l.panel.x + 40, y, 260, 50};
        for (int s = 0; s < kKeysPerAction; ++s) l.slots[a][s] = {l.panel.x + 320 + 210 * float(s), y, 190, 50};
    }
    l.reset = {l.panel.x + 40, l.panel.y + 28, 320, 64};
    l.done = {l.panel.x + w - 260, l.panel.y + 28, 220, 64};
    return l;
}

// The bindings load from the store member, so the store must stay declared before them: members
// initialise in declaration order.
ControlsEditor::ControlsEditor(sb::ControlsScreen& screen, KeyBindingStore store)
    : screen_(screen), store_(std::move(store)), bindings_(store_.load()) {}

void ControlsEditor::keyDown(int scancode) {
    // This comes before navigation so that arrows, Enter and Delete can be bound too; Esc cannot.
    if (waiting_) {
        waiting_ = false;
        if (scancode == SDL_SCANCODE_ESCAPE) return;
        bindings_.bind(static_cast<RidingAction>(selected_ / kKeysPerAction), selected_ % kKeysPerAction, scancode);
        store_.save(bindings_);
        return;
    }
    switch (scancode) {
        case SDL_SCANCODE_ESCAPE: close(); break;
        // The places are a grid of two columns: the key boxes, then reset beside done.
        case SDL_SCANCODE_UP: selected_ = std::max(0, selected_ - kKeysPerAction); break;
        // Stops at the last row in the same column: with 12 places, going down from 11 gives
        // min(10 + 1, 13) = 11.
        case SDL_SCANCODE_DOWN: selected_ = std::min(kPlaces - kKeysPerAction + selected_ % kKeysPerAction, selected_ + kKeysPerAction); break;
        // Left and right go to the first and last place of the row, so they never wrap into
        // another one.
        case SDL_SCANCODE_LEFT: selected_ -= selected_ % kKeysPerAction; break;
        case SDL_SCANCODE_RIGHT: selected_ += kKeysPerAction - 1 - selected_ % kKeysPerAction; break;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
        case SDL_SCANCODE_SPACE: choose(selected_); break;
        case SDL_SCANCODE_DELETE:
        case SDL_SCANCODE_BACKSPACE:
            // Scancode 0 is SDL's unknown key and marks an empty box. Reset and done have no key
            // to clear.
            if (selected_ < kReset) {
                bindings_.bind(static_cast<RidingAction>(selected_ / kKeysPerAction), selected_ % kKeysPerAction, 0);
                store_.save(bindings_);
            }
            break;
        default: break;
    }
}

void ControlsEditor::click(const sb::ScreenRect::Box& canvas, sb::Vec2 at) {
    if (waiting_) {
        waiting_ = false;  // a click elsewhere gives up the choice
        return;
    }
    auto l = ControlsScreenLayout::of(canvas);
    for (int a = 0; a < kRidingActions; ++a)
        for (int s = 0; s < kKeysPerAction; ++s)
            if (l.slots[a][s].contains(at)) choose(a * kKeysPerAction + s);
    if (l.reset.contains(at)) choose(kReset);
    if (l.done.contains(at)) choose(kDone);
}

void ControlsEditor::back() {
    if (waiting_) waiting_ = false;
    else close();
}

void ControlsEditor::choose(int place) {
    // Set before waiting starts, because keyDown reads the selection when the awaited key arrives.
    selected_ = place;
    if (place == kDone) close();
    else if (place == kReset) {
        store_.reset();
        bindings_ = KeyBindings::defaults();
    } else waiting_ = true;
}

void ControlsEditor::close() {
    // Otherwise the first key after reopening would be taken as a binding.
    waiting_ = false;
    screen_.close();
}

}  // namespace app
