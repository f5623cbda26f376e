// A saved game another program holds while the game starts: the game waits, then plays without
// saving, tells the player so on screen, and leaves the file exactly as it was.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/preference_store.h"
#include "support/held_database.h"
#include "support/temp_folder.h"
#include "support/test_game.h"

namespace {

TEST(HeldSavedGame, TheGamePlaysWithoutSavingTellsThePlayerAndKeepsTheFile) {
    sbtest::TempFolder data;
    sb::SqlitePreferenceStore(data / "prefs.db").setInt("Coins", 777);
    {
        sbtest::HeldDatabase held(data / "prefs.db", true);
        app::Options options = sbtest::gameOptions();
        options.dataDir = data.path().string();
        sb::CapturedLog log;
        sbtest::ScriptedGame game(options);
        std::string errors;
        for (const auto& line : log.lines())
            if (line.level == sb::LogLevel::Error) errors += line.text + "\n";
        ASSERT_TRUE(game.services.toast->anyShown()) << errors;
        EXPECT_EQ(game.services.toast->lastText(), "Progress is not being saved: the saved game is in use by another program");
        bool named = false;
        for (const auto& line : log.lines())
            named = named || (line.level == sb::LogLevel::Error &&
                              line.text.starts_with("Preference store " + (data / "prefs.db").string() + " cannot be used"));
        EXPECT_TRUE(named);
        game.world.prefs().setInt("Coins", 3);
        game.world.advance(1.0, 1.0 / 60);  // a second of play writes nothing into the file either
    }
    for (auto& entry : std::filesystem::directory_iterator(data.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("prefs.db.damaged")) << entry.path();
    EXPECT_EQ(sb::SqlitePreferenceStore(data / "prefs.db").getInt("Coins"), 777);
}

}  // namespace
