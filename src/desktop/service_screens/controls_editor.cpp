/*
 * Lets the player pick a place on the controls screen and give it a new key or controller control.
 * Places are plain numbers, row by row, so dividing by the column count gives the action and the
 * remainder the column. Picking a box starts a wait, and the next fitting input is bound and saved
 * at once. Keys, controller and clicks share the same selection and wait.
 */
#include "desktop/service_screens/controls_editor.h"

#include <algorithm>

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>

namespace app {

// Centres a fixed 1040 by 600 panel in the canvas, with y growing upward, so rows step down by 62:
// a 50 high box and a gap of 12.
ControlsScreenLayout ControlsScreenLayout::of(const sb::ScreenRect::Box& c) {
    ControlsScreenLayout l;
    float w = 1040, h = 600;
    l.panel = {c.x + (c.width - w) / 2, c.y + (c.height - h) / 2, w, h};
    l.title = {l.panel.x, l.panel.y + h - 76, w, 56};
    l.hint = {l.panel.x, l.panel.y + h - 116, w, 32};
    const float slotX = l.panel.x + 284, slotW = 160, gap = 12, groupGap = 32;
    // The wider gap comes once, before the controller's columns. With two keys and two controls,
    // the columns start 284, 456, 660 and 832 from the panel's left edge.
    auto column = [&](int s) { return slotX + (slotW + gap) * float(s) + (s >= kKeysPerAction ? groupGap : 0); };
    l.keysHeading = {column(0), l.panel.y + h - 162, column(kKeysPerAction - 1) + slotW - column(0), 34};
    l.padHeading = {column(kKeysPerAction), l.panel.y + h - 162, column(kColumns - 1) + slotW - column(kKeysPerAction), 34};
    for (int a = 0; a < kRidingActions; ++a) {
        float y = l.panel.y + h - 226 - 62 * float(a);
        l.labels[a] = {l.panel.x + 40, y, 234, 50};
        for (int s = 0; s < kColumns; ++s) l.slots[a][s] = {column(s), y, slotW, 50};
    }
    l.reset = {l.panel.x + 40, l.panel.y + 28, 320, 64};
    l.done = {l.panel.x + w - 260, l.panel.y + 28, 220, 64};
    return l;
}

// The bindings load from the member, as the parameter has been moved from by then; this relies on
// store_ being declared before bindings_.
ControlsEditor::ControlsEditor(sb::ControlsScreen& screen, KeyBindingStore store)
    : screen_(screen), store_(std::move(store)), bindings_(store_.load()) {}

void ControlsEditor::keyDown(int scancode) {
    // During a wait the arrows, Enter and Delete are bound like other keys; only Esc is kept back,
    // to give up.
    if (waiting_) {
        if (scancode == SDL_SCANCODE_ESCAPE) {
            waiting_ = false;
            return;
        }
        if (padPlace(selected_)) return;  // a controller's box waits for the controller
        waiting_ = false;
        // With four columns, place 9 is action 2, column 1.
        bindings_.bind(static_cast<RidingAction>(selected_ / kColumns), selected_ % kColumns, scancode);
        store_.save(bindings_);
        return;
    }
    switch (scancode) {
        case SDL_SCANCODE_ESCAPE:
            close();
            break;
        case SDL_SCANCODE_UP:
            move(0, -1);
            break;
        case SDL_SCANCODE_DOWN:
            move(0, 1);
            break;
        case SDL_SCANCODE_LEFT:
            move(-1, 0);
            break;
        case SDL_SCANCODE_RIGHT:
            move(1, 0);
            break;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
        case SDL_SCANCODE_SPACE:
            choose(selected_);
            break;
        case SDL_SCANCODE_DELETE:
        case SDL_SCANCODE_BACKSPACE:
            empty(selected_);
            break;
        default:
            break;
    }
}

void ControlsEditor::padDown(int control) {
    // Comes before the menu controls, so that B, Back or the d-pad can be bound too.
    if (waitingForPad()) {
        waiting_ = false;
        // Controller slots count from 0 after the keys: with two keys, column 3 is slot 1.
        int slot = selected_ % kColumns - kKeysPerAction;
        bindings_.bindPad(static_cast<RidingAction>(selected_ / kColumns), slot, control);
        store_.save(bindings_);
        return;
    }
    switch (control) {
        case padButton(SDL_CONTROLLER_BUTTON_DPAD_UP):
            move(0, -1);
            break;
        case padButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN):
            move(0, 1);
            break;
        case padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT):
            move(-1, 0);
            break;
        case padButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT):
            move(1, 0);
            break;
        case padButton(SDL_CONTROLLER_BUTTON_A):
            choose(selected_);
            break;
        case padButton(SDL_CONTROLLER_BUTTON_X):
            empty(selected_);
            break;
        case padButton(SDL_CONTROLLER_BUTTON_B):
        case padButton(SDL_CONTROLLER_BUTTON_BACK):
        case padButton(SDL_CONTROLLER_BUTTON_START):
            // If a key's box is waiting, this only ends the wait; the next press closes the
            // screen.
            back();
            break;
        default:
            break;
    }
}

void ControlsEditor::move(int dx, int dy) {
    // The boxes are a grid of rows; reset stands under the keys' columns, done under the
    // controller's.
    if (selected_ >= kReset) {
        // Up from reset lands on the last row's first box, from done on its last. Down does
        // nothing here, and left and right choose between the two.
        if (dy < 0)
            selected_ = (kRidingActions - 1) * kColumns + (selected_ == kReset ? 0 : kColumns - 1);
        else if (dx != 0)
            selected_ = dx < 0 ? kReset : kDone;
        return;
    }
    int row = selected_ / kColumns, col = selected_ % kColumns;
    if (dy > 0 && row == kRidingActions - 1) {
        selected_ = col < kKeysPerAction ? kReset : kDone;
        return;
    }
    // Moves stop at the grid's edges instead of wrapping round.
    row = std::clamp(row + dy, 0, kRidingActions - 1);
    col = std::clamp(col + dx, 0, kColumns - 1);
    selected_ = row * kColumns + col;
}

// Zero marks an empty box for keys and controller alike; SDL's scancode 0 is the unknown key.
// Reset and done hold nothing to empty.
void ControlsEditor::empty(int place) {
    if (place >= kReset) return;
    auto action = static_cast<RidingAction>(place / kColumns);
    int col = place % kColumns;
    if (padPlace(place))
        bindings_.bindPad(action, col - kKeysPerAction, 0);
    else
        bindings_.bind(action, col, 0);
    store_.save(bindings_);
}

void ControlsEditor::click(const sb::ScreenRect::Box& canvas, sb::Vec2 at) {
    // The click is used up by this, even on another box, which takes a second click to pick.
    if (waiting_) {
        waiting_ = false;  // a click elsewhere gives up the choice
        return;
    }
    // The boxes are worked out anew from the canvas passed in, so the point must be in that
    // canvas's units.
    auto l = ControlsScreenLayout::of(canvas);
    for (int a = 0; a < kRidingActions; ++a)
        for (int s = 0; s < kColumns; ++s)
            if (l.slots[a][s].contains(at)) choose(a * kColumns + s);
    if (l.reset.contains(at)) choose(kReset);
    if (l.done.contains(at)) choose(kDone);
}

void ControlsEditor::back() {
    if (waiting_)
        waiting_ = false;
    else
        close();
}

void ControlsEditor::choose(int place) {
    // Set first, because a wait binds whatever place is selected when the input arrives.
    selected_ = place;
    if (place == kDone)
        close();
    else if (place == kReset) {
        // The stored choices and the copy in memory are put back separately; leaving out either
        // would let them disagree.
        store_.reset();
        bindings_ = KeyBindings::defaults();
    } else
        waiting_ = true;
}

void ControlsEditor::close() {
    // Ends the wait as well, or the first key after reopening would be bound.
    waiting_ = false;
    screen_.close();
}

}  // namespace app
