// stuntbike-monkey: random play, headless, through the menus and rides of one level flow, for
// a number of game hours, the riding bot at the bars every other session. The game restarts (a new world on the same saved game) when it
// asks to quit and every --session-minutes. Exits 0 when nothing broke, 1 when the saved game broke a rule, 2 when a step could not be
// played; a crash or a sanitizer's report ends it otherwise.
//
// With --write-prefs FIRST it also writes a counter into the saved game after every step and
// prints "ack KEY VALUE" once the write has returned: the kill test's acknowledged writes.

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "app/runs/script_run.h"
#include "monkey/monkey.h"
#include "qa/autoplay/autoplay_system.h"
#include "qa/script/stand_in_services.h"
#include "shared/PrefsHandler.h"
#include "startup/content_paths.h"
#include "startup/game_types.h"
#include "startup/game_world.h"

namespace {

struct Settings {
    std::uint64_t seed = 1;
    double hours = 0.1;
    double sessionMinutes = 15;
    std::string flow = "controller";
    std::string dataDir;
    std::string stepsFile;
    long long firstWrite = -1;  // -1: no counter writes
};

struct Totals {
    double seconds = 0;
    long steps = 0;
    int sessions = 0;
    long long writes = 0;
    std::map<std::string, long> stepsIn;  // steps that ended in each scene
    int unlockedLevel = 1, coins = 0;     // the saved game as the last session left it
};

constexpr int kWriteKeys = 16;
constexpr int kWritesPerStep = 4;

// One run of the game from its first scene until it quits, the session's time is up or the
// soak's is; the steps played go to the steps file. Returns the exit code when something broke.
std::optional<int> playSession(const Settings& settings, const app::Options& options, const reliability::SavedGameRules& rules,
                               double sessionSeconds, Totals& totals) {
    // As a QA script's game starts, with the script's stand-ins.
    std::unique_ptr<sb::World> world;
    std::unique_ptr<app::script::StandInServices> standIns;  // gone before the world, as ever
    world = app::startGameWorld(options, [&](sb::World& w) { standIns = std::make_unique<app::script::StandInServices>(w); });
    app::script::StandInServices& services = *standIns;
    app::desktopScriptHooks().prepare(*world);
    // Every other session the riding bot rides whatever bike is out (its input wins over the
    // monkey's), so that levels are won and the screens and saved game after a win are played too.
    bool botRides = totals.sessions % 2 == 1;
    if (botRides) world->addSystem(std::make_unique<app::AutoplaySystem>(*world));
    std::ostringstream out;
    app::script::ScriptRunner runner(*world, out, &services);
    reliability::Monkey monkey(*world, settings.seed * 1000003 + static_cast<std::uint64_t>(totals.sessions), botRides);
    std::ofstream steps;
    if (!settings.stepsFile.empty()) steps.open(settings.stepsFile, std::ios::trunc);

    // Plays script lines; false (with what went wrong printed) when they could not be played.
    auto play = [&](const std::string& lines) {
        if (steps.is_open()) steps << lines << std::flush;
        app::script::Script script;
        try {
            script = app::script::parse("monkey-step", lines);
        } catch (const app::script::ScriptError& e) {
            std::printf("monkey: a step it made is no script (%s):\n%s", e.what(), lines.c_str());
            return false;
        }
        app::script::RunResult result = runner.run(script);
        if (result.exitCode != 0) {
            std::printf("monkey: step %ld could not be played:\n%s%s", totals.steps, lines.c_str(), out.str().c_str());
            return false;
        }
        out.str("");
        return true;
    };

    std::string step = "scene " + world->scenes().nameAt(0) + "\n";
    std::optional<int> broke;
    for (;;) {
        ++totals.steps;
        if (!play(step)) {
            broke = 2;
            break;
        }
        // Writes of their own, each acknowledged once it has returned.
        for (int i = 0; settings.firstWrite >= 0 && i < kWritesPerStep; ++i) {
            long long value = settings.firstWrite + totals.writes;
            std::string key = "ReliabilityWrite" + std::to_string(value % kWriteKeys);
            if (!play("prefs set " + key + " " + std::to_string(value) + "\n")) {
                broke = 2;
                break;
            }
            ++totals.writes;
            std::printf("ack %s %lld\n", key.c_str(), value);
            std::fflush(stdout);
        }
        if (broke) break;
        if (auto problem = reliability::savedGameBreak(world->prefs(), rules)) {
            std::printf("monkey: after step %ld the saved game breaks a rule: %s\n%s", totals.steps, problem->c_str(), step.c_str());
            broke = 1;
            break;
        }
        ++totals.stepsIn[world->scenes().activeName()];
        if (world->quitRequested() || world->realTime() >= sessionSeconds) break;
        step = monkey.nextStep();
    }
    totals.seconds += world->realTime();
    ++totals.sessions;
    totals.unlockedLevel = world->prefs().getInt(PrefsHandler::unlockedLevel, 1);
    totals.coins = world->prefs().getInt(PrefsHandler::coins, 0);
    return broke;
}

std::string freshFolder() {
    char pattern[] = "/tmp/stuntbike-monkey-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    return made ? made : "";
}

}  // namespace

int main(int argc, char** argv) {
    app::registerGameTypes();
    Settings settings;
    CLI::App cli("Random play through the game's screens and rides, checking the saved game after every step");
    cli.add_option("--seed", settings.seed, "Seed of the random choices");
    cli.add_option("--hours", settings.hours, "Game hours to play")->check(CLI::Range(0.0, 1000.0));
    cli.add_option("--session-minutes", settings.sessionMinutes, "Game minutes before the game is restarted")
        ->check(CLI::Range(0.1, 600.0));
    cli.add_option("--flow", settings.flow, "Level flow: controller or rider")->check(CLI::IsMember({"controller", "rider"}));
    cli.add_option("--data-dir", settings.dataDir, "Folder of the saved game (default: a fresh one, removed at the end)");
    cli.add_option("--steps", settings.stepsFile, "Write the current session's steps to this file, as a QA script");
    cli.add_option("--write-prefs", settings.firstWrite, "Write counters from this value after every step and acknowledge each")
        ->check(CLI::Range(0LL, 1LL << 40));
    CLI11_PARSE(cli, argc, argv);

    bool temporary = settings.dataDir.empty();
    if (temporary) settings.dataDir = freshFolder();
    app::Options options;
    options.headless = true;
    options.dataDir = settings.dataDir;
    options.flow = settings.flow == "rider" ? app::LevelFlow::Rider : app::LevelFlow::Controller;
    options.seed = settings.seed;
    app::ContentCounts counts = app::contentCounts(options.contentDir);
    reliability::SavedGameRules rules{std::min(20, counts.levels), counts.bikes, options.flow == app::LevelFlow::Rider};

    Totals totals;
    std::optional<int> broke;
    while (!broke && totals.seconds < settings.hours * 3600) {
        double left = settings.hours * 3600 - totals.seconds;
        broke = playSession(settings, options, rules, std::min(left, settings.sessionMinutes * 60), totals);
    }
    std::printf("monkey: seed %llu, %s flow: %.3f game hours in %d sessions, %ld steps, %s\n",
                static_cast<unsigned long long>(settings.seed), settings.flow.c_str(), totals.seconds / 3600, totals.sessions, totals.steps,
                broke ? "stopped by the failure above" : "no rule broken");
    std::string scenes;
    for (const auto& [scene, count] : totals.stepsIn) scenes += fmt::format("{}{} {}", scenes.empty() ? "" : ", ", scene, count);
    std::printf("monkey: steps ended in %s; the saved game ends with UnlockedLevel %d, Coins %d\n", scenes.c_str(), totals.unlockedLevel,
                totals.coins);
    if (temporary) {
        std::error_code ec;
        std::filesystem::remove_all(settings.dataDir, ec);
    }
    return broke.value_or(0);
}
