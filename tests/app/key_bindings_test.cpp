// The riding keys the player chooses: kept in a table of their own in the preference store's
// database, next to the saved game and apart from it; the controls screen changes them.
#include <gtest/gtest.h>

#include <SDL2/SDL_scancode.h>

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

}  // namespace
