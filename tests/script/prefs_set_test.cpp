// `prefs set` on a saved game that cannot take the write stops the script: a script that sets
// up a saved game never passes on one that was not written.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/preference_store.h"
#include "qa/script/script.h"
#include "qa/script/script_runner.h"
#include "support/held_database.h"
#include "support/temp_folder.h"

namespace {

TEST(PrefsSetCommand, AWriteThatIsNotStoredStopsTheScript) {
    sbtest::TempFolder folder("prefs");
    const auto file = folder / "prefs.db";
    sb::SqlitePreferenceStore(file).setInt("Coins", 777);
    for (bool held : {true, false}) {
        SCOPED_TRACE(held ? "held by another program" : "free");
        std::optional<sbtest::HeldDatabase> hold;
        if (held) hold.emplace(file, false);
        sb::WorldOptions options;
        options.prefs = std::make_unique<sb::SqlitePreferenceStore>(file, std::chrono::milliseconds(50));
        sb::World world(std::move(options));
        std::ostringstream out;
        app::script::ScriptRunner runner(world, out);
        const std::string script = (folder / "t.script").string();
        int code = runner.run(app::script::parse(script, "prefs set Coins 5\nprefs expect Coins 5\n")).exitCode;
        if (held) {
            EXPECT_EQ(code, 2) << out.str();
            EXPECT_EQ(
                out.str().rfind(script + ":1: prefs set Coins: not stored, the last change could not be saved (database is locked)", 0), 0u)
                << out.str();
        } else {
            EXPECT_EQ(code, 0) << out.str();
        }
    }
    EXPECT_EQ(sb::SqlitePreferenceStore(file).getInt("Coins"), 5);  // the free run's write, and only it
}

}  // namespace
