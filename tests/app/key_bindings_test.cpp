// The riding keys the player chooses: kept in a table of their own in the preference store's
// database, next to the saved game and apart from it; the controls screen changes them.
#include <gtest/gtest.h>

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>
#include <sqlite3.h>

#include "desktop/input/key_bindings.h"
#include "desktop/service_screens/controls_editor.h"
#include "platform/core/preference_store.h"
#include "support/temp_folder.h"

namespace {

using app::KeyBindings;
using app::RidingAction;

TEST(KeyBindings, AKeyDoesOneThing) {
    KeyBindings b = KeyBindings::defaults();
    EXPECT_EQ(b.key(RidingAction::Throttle, 1), SDL_SCANCODE_W);
    b.bind(RidingAction::Boost, 1, SDL_SCANCODE_W);
    EXPECT_EQ(b.key(RidingAction::Boost, 1), SDL_SCANCODE_W);
    EXPECT_EQ(b.key(RidingAction::Throttle, 1), 0);  // taken from where it was
    auto down = [](int k) { return k == SDL_SCANCODE_W; };
    EXPECT_TRUE(b.held(RidingAction::Boost, down));
    EXPECT_FALSE(b.held(RidingAction::Throttle, down));
}

TEST(KeyBindings, AreKeptBesideTheSavedGameAndComeBackAfterAReset) {
    sbtest::TempFolder folder("keys");
    auto db = folder / "prefs.db";
    {
        sb::SqlitePreferenceStore prefs(db);
        prefs.setInt("Coins", 120);
    }
    app::KeyBindingStore store(db);
    EXPECT_EQ(store.load(), KeyBindings::defaults());  // nothing chosen yet
    KeyBindings mine = KeyBindings::defaults();
    mine.bind(RidingAction::Throttle, 0, SDL_SCANCODE_I);
    mine.bind(RidingAction::Boost, 1, SDL_SCANCODE_LSHIFT);
    ASSERT_TRUE(store.save(mine));
    EXPECT_EQ(app::KeyBindingStore(db).load(), mine);
    {
        // The saved game is what it was, and holds no key of the bindings.
        sb::SqlitePreferenceStore prefs(db);
        EXPECT_EQ(prefs.getInt("Coins"), 120);
        EXPECT_FALSE(prefs.hasKey("throttle"));
        prefs.setInt("Coins", 130);
    }
    EXPECT_EQ(store.load(), mine);
    ASSERT_TRUE(store.reset());
    EXPECT_EQ(store.load(), KeyBindings::defaults());
    EXPECT_EQ(sb::SqlitePreferenceStore(db).getInt("Coins"), 130);
}

TEST(ControlsEditor, PicksABoxTakesTheNextKeyAndResets) {
    sbtest::TempFolder folder("controls");
    sb::ControlsScreen screen;
    screen.open();
    app::ControlsEditor editor(screen, app::KeyBindingStore(folder / "prefs.db"));
    // The arrows go to the brake's second box; Enter asks for a key; the key is bound and kept.
    editor.keyDown(SDL_SCANCODE_DOWN);
    editor.keyDown(SDL_SCANCODE_RIGHT);
    editor.keyDown(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(editor.waitingForKey());
    editor.keyDown(SDL_SCANCODE_K);
    EXPECT_FALSE(editor.waitingForKey());
    EXPECT_EQ(editor.bindings().key(RidingAction::Brake, 1), SDL_SCANCODE_K);
    EXPECT_EQ(app::KeyBindingStore(folder / "prefs.db").load().key(RidingAction::Brake, 1), SDL_SCANCODE_K);
    // Esc while it asks keeps the key; Delete empties the box.
    editor.keyDown(SDL_SCANCODE_RETURN);
    editor.keyDown(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(editor.bindings().key(RidingAction::Brake, 1), SDL_SCANCODE_K);
    editor.keyDown(SDL_SCANCODE_DELETE);
    EXPECT_EQ(editor.bindings().key(RidingAction::Brake, 1), 0);
    // A click on the reset button puts the defaults back; Esc closes the screen.
    auto canvas = app::UiCanvas::forWindow(1280, 720).box;
    auto reset = app::ControlsScreenLayout::of(canvas).reset;
    editor.click(canvas, {reset.x + 10, reset.y + 10});
    EXPECT_EQ(editor.bindings(), KeyBindings::defaults());
    editor.keyDown(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(screen.isOpen());
}

TEST(KeyBindings, ControllerControlsAreKeptByTheirNamesBesideTheKeys) {
    using app::padButton;
    KeyBindings d = KeyBindings::defaults();
    EXPECT_EQ(d.padControl(RidingAction::Throttle, 0), app::kPadRightTrigger);
    EXPECT_EQ(d.padControl(RidingAction::Boost, 1), padButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER));
    struct Case {
        int control;
        const char* name;
        const char* title;
    };
    for (Case c :
         {Case{app::kPadRightTrigger, "righttrigger", "RT"}, Case{app::kPadLeftTrigger, "lefttrigger", "LT"},
          Case{padButton(SDL_CONTROLLER_BUTTON_A), "a", "A"}, Case{padButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), "leftshoulder", "LB"},
          Case{padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT), "dpleft", "D-pad left"}, Case{0, "", ""}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app::padName(c.control), c.name);
        EXPECT_EQ(app::padFromName(c.name), c.control);
        EXPECT_EQ(app::padTitle(c.control), c.title);
    }
    EXPECT_EQ(app::padFromName("nosuchbutton"), 0);

    sbtest::TempFolder folder("padkeys");
    auto db = folder / "prefs.db";
    // A table kept before the controller's controls could be chosen: they keep their defaults.
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(h,
                               "CREATE TABLE key_bindings (action TEXT NOT NULL, slot INTEGER NOT NULL, key TEXT NOT NULL,"
                               " PRIMARY KEY (action, slot));"
                               "INSERT INTO key_bindings VALUES ('throttle', 0, 'I'), ('throttle', 1, '');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(h);
    }
    app::KeyBindingStore store(db);
    KeyBindings old = store.load();
    EXPECT_EQ(old.key(RidingAction::Throttle, 0), SDL_SCANCODE_I);
    EXPECT_EQ(old.pad, d.pad);
    // One control does one thing, as a key does; the choice comes back.
    old.bindPad(RidingAction::Brake, 1, padButton(SDL_CONTROLLER_BUTTON_A));
    EXPECT_EQ(old.padControl(RidingAction::Boost, 0), 0);
    ASSERT_TRUE(store.save(old));
    EXPECT_EQ(store.load(), old);
}

TEST(ControlsEditor, AControllersBoxTakesTheNextButtonOrTriggerAndTheDpadSteersTheScreen) {
    using app::padButton;
    sbtest::TempFolder folder("padcontrols");
    sb::ControlsScreen screen;
    screen.open();
    app::ControlsEditor editor(screen, app::KeyBindingStore(folder / "prefs.db"));
    // The d-pad goes to the boost's first controller box (the fifth row, the third column); A asks
    // for a control.
    for (int i = 0; i < 4; ++i) editor.padDown(padButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    editor.padDown(padButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    editor.padDown(padButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    editor.padDown(padButton(SDL_CONTROLLER_BUTTON_A));
    ASSERT_TRUE(editor.waitingForPad());
    // The keyboard cannot fill it; B is a button like any other here and is taken.
    editor.keyDown(SDL_SCANCODE_K);
    EXPECT_TRUE(editor.waitingForPad());
    editor.padDown(padButton(SDL_CONTROLLER_BUTTON_B));
    EXPECT_FALSE(editor.waitingForPad());
    EXPECT_TRUE(screen.isOpen());
    EXPECT_EQ(editor.bindings().padControl(RidingAction::Boost, 0), padButton(SDL_CONTROLLER_BUTTON_B));
    EXPECT_EQ(app::KeyBindingStore(folder / "prefs.db").load().padControl(RidingAction::Boost, 0), padButton(SDL_CONTROLLER_BUTTON_B));
    // A trigger goes in too; Esc while it asks keeps what it has; X empties the box.
    editor.keyDown(SDL_SCANCODE_RIGHT);
    editor.keyDown(SDL_SCANCODE_RETURN);
    editor.padDown(app::kPadLeftTrigger);
    EXPECT_EQ(editor.bindings().padControl(RidingAction::Boost, 1), app::kPadLeftTrigger);
    EXPECT_EQ(editor.bindings().padControl(RidingAction::Brake, 0), 0);  // taken from the brake
    editor.keyDown(SDL_SCANCODE_RETURN);
    editor.keyDown(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(editor.bindings().padControl(RidingAction::Boost, 1), app::kPadLeftTrigger);
    editor.padDown(padButton(SDL_CONTROLLER_BUTTON_X));
    EXPECT_EQ(editor.bindings().padControl(RidingAction::Boost, 1), 0);
    // Down from the controller's columns is done; A there, or B anywhere, closes the screen.
    editor.padDown(padButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    EXPECT_EQ(editor.selected(), app::ControlsEditor::kDone);
    editor.padDown(padButton(SDL_CONTROLLER_BUTTON_B));
    EXPECT_FALSE(screen.isOpen());
}

}  // namespace

namespace {

TEST(ControlsEditor, EveryBoxOfTheScreenLiesInItsPanelAndThePanelInTheWindow) {
    auto inside = [](const sb::ScreenRect::Box& in, const sb::ScreenRect::Box& b) {
        return b.x >= in.x && b.y >= in.y && b.x + b.width <= in.x + in.width && b.y + b.height <= in.y + in.height;
    };
    for (auto [w, h] : {std::pair{1280, 720}, {800, 600}, {640, 480}, {1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        auto canvas = app::UiCanvas::forWindow(w, h).box;
        auto l = app::ControlsScreenLayout::of(canvas);
        EXPECT_TRUE(inside(canvas, l.panel));
        std::vector<sb::ScreenRect::Box> boxes{l.title, l.hint, l.keysHeading, l.padHeading, l.reset, l.done};
        for (int a = 0; a < app::kRidingActions; ++a) {
            boxes.push_back(l.labels[a]);
            for (auto& slot : l.slots[a]) boxes.push_back(slot);
        }
        for (const auto& b : boxes) EXPECT_TRUE(inside(l.panel, b)) << b.x << " " << b.y << " " << b.width << " " << b.height;
    }
}

}  // namespace
