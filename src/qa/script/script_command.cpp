/*
 * Runs a QA script in a headless game world and returns its exit code. The script is parsed first,
 * so a bad one returns 2 before any world exists. Hooks let the caller act on the world before and
 * after the run.
 */
#include "qa/script/script_command.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/core/scene_file.h"
#include "qa/script/script_runner.h"
#include "qa/script/stand_in_services.h"
#include "startup/game_world.h"

namespace app {

namespace {

// A fresh folder for the run's saved game, so a script never touches the player's.
std::filesystem::path freshDataDir() {
    // A writable array, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/stuntbike-script-XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
}

}  // namespace

int runScriptCommand(const Options& options, const ScriptRunHooks& hooks) {
    script::Script parsed;
    try {
        parsed = script::parseFile(options.script);
    } catch (const script::ScriptError& e) {
        std::cout << e.what() << "\n";
        return 2;
    }

    Options run = options;
    run.headless = true;
    // A data folder named by the caller is used as it is and kept afterwards.
    bool temporary = run.dataDir.empty();
    if (temporary) run.dataDir = freshDataDir().string();
    int code = 2;
    {
        // Locals are destroyed in reverse order, so the world must be declared before the services
        // built on it.
        std::unique_ptr<sb::World> world;
        std::unique_ptr<script::StandInServices> standIns;  // gone before the world, as ever
        try {
            // The services need the world before startGameWorld has returned it; the dereference
            // below relies on this callback having run.
            world = startGameWorld(run, [&](sb::World& w) { standIns = std::make_unique<script::StandInServices>(w); });
        } catch (const std::exception& e) {
            std::cout << options.script << ":0: " << e.what() << "\n";
            return 2;
        }
        script::StandInServices& services = *standIns;
        if (hooks.prepare) hooks.prepare(*world);
        script::ScriptRunner runner(*world, std::cout, &services);
        code = runner.run(parsed).exitCode;
        // The finish hook runs even after a failed script, but its code counts only when the
        // script gave 0: 1 then 3 returns 1, 0 then 3 returns 3.
        if (hooks.finish)
            if (int finished = hooks.finish(*world); code == 0) code = finished;
    }
    if (temporary) {
        std::error_code ec;
        std::filesystem::remove_all(run.dataDir, ec);
    }
    return code;
}

}  // namespace app
