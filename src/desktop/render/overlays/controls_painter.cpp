/*
 * Paints the controls editor's state as a table with one row per riding action, its key boxes
 * first and its controller boxes after them. The editor is only read here: it says whether the
 * screen is open, which place is selected and whether it waits for a key or a controller control.
 * The boxes come from a layout computed from the canvas on each paint. Later fills cover earlier
 * ones, so the dimming and the panel must come first.
 */
#include "desktop/render/overlays/controls_painter.h"

#include "desktop/service_screens/controls_editor.h"

namespace app {

namespace {
const glm::vec4 kInk{0.12f, 0.13f, 0.18f, 1}, kGrey{0.35f, 0.36f, 0.42f, 1}, kBox{0.88f, 0.88f, 0.9f, 1};
const glm::vec4 kAsk{1.0f, 0.76f, 0.1f, 1}, kFocus{0.15f, 0.5f, 0.95f, 1};

// Four strips just outside the box, leaving its content uncovered. The horizontal ones take the
// corners, so no two strips overlap: a 100x40 box with t = 4 gets strips 108 wide and sides 40
// high.
void outline(UiFrame& f, const sb::ScreenRect::Box& b, glm::vec4 c, float t = 4) {
    f.fill({b.x - t, b.y - t, b.width + 2 * t, t}, c);
    f.fill({b.x - t, b.y + b.height, b.width + 2 * t, t}, c);
    f.fill({b.x - t, b.y, t, b.height}, c);
    f.fill({b.x + b.width, b.y, t, b.height}, c);
}
}  // namespace

void ControlsPainter::paint(sb::World&, UiFrame& f) {
    if (!editor_.open()) return;
    auto l = ControlsScreenLayout::of(f.canvas.box);
    f.fill(f.canvas.box, {0, 0, 0, 0.55f});
    f.fill(l.panel, {0.98f, 0.98f, 0.97f, 1});
    f.text("CONTROLS", l.title, 40, kInk, true);
    const char* hint = editor_.waitingForKey()   ? "Press the key for it (Esc keeps the one it has)"
                       : editor_.waitingForPad() ? "Press the controller's button or trigger for it (Esc keeps it)"
                                                 : "Pick a box, then press what it should be. Delete (X) empties it.";
    f.text(hint, l.hint, 22, kGrey);
    f.text("KEYBOARD", l.keysHeading, 22, kGrey, true);
    f.text("CONTROLLER", l.padHeading, 22, kGrey, true);
    const KeyBindings& b = editor_.bindings();
    for (int a = 0; a < kRidingActions; ++a) {
        auto action = static_cast<RidingAction>(a);
        f.text(ridingActionTitle(action), l.labels[a], 28, kInk, true, TextWrapAlign::Left);
        for (int s = 0; s < ControlsEditor::kColumns; ++s) {
            // Places number the boxes row by row, the same numbering the editor's selection uses;
            // with three columns, action 2 and column 1 would be place 7.
            int place = a * ControlsEditor::kColumns + s;
            bool pad = ControlsEditor::padPlace(place);
            // Only the selected box can be asking, and only while the editor waits; the others
            // keep showing their bindings.
            bool asking = (editor_.waitingForKey() || editor_.waitingForPad()) && editor_.selected() == place;
            f.fill(l.slots[a][s], asking ? kAsk : kBox);
            // Controller columns follow the keys, so the key count is taken off to get an index
            // that starts at 0.
            std::string name = asking ? (pad ? "press it" : "press a key")
                               : pad  ? padTitle(b.padControl(action, s - kKeysPerAction))
                                      : keyName(b.key(action, s));
            f.text(name.empty() ? "-" : name, l.slots[a][s], 22, kInk, true);
            if (editor_.selected() == place) outline(f, l.slots[a][s], kFocus);
        }
    }
    f.fill(l.reset, {0.94f, 0.54f, 0.14f, 1});
    f.text("RESET TO DEFAULTS", l.reset, 24, {1, 1, 1, 1}, true);
    f.fill(l.done, {0.23f, 0.63f, 0.29f, 1});
    f.text("DONE", l.done, 26, {1, 1, 1, 1}, true);
    // The two buttons share the selection with the table through place values of their own.
    if (editor_.selected() == ControlsEditor::kReset) outline(f, l.reset, kFocus);
    if (editor_.selected() == ControlsEditor::kDone) outline(f, l.done, kFocus);
}

}  // namespace app
