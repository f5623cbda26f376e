// stuntbike-kill: the long form of the kill test. Kills the game N times while it writes the
// saved game and prints how many acknowledged writes survived (docs/reliability.md).

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>

#include "reliability/kill/kill_rounds.h"

// Turns the command line into a plan, has killRounds carry it out on one data folder, then prints
// each problem and a summary. Once the rounds have run, the exit status gives the verdict.
int main(int argc, char** argv) {
    reliability::KillPlan plan;
    std::string dataDir;
    CLI::App cli("Kills the game with SIGKILL while it writes its saved game, and checks every acknowledged write");
    cli.add_option("--kills", plan.kills, "How many times to kill it")->check(CLI::Range(1, 20000));
    cli.add_option("--seed", plan.seed, "Seed of the kill points and of the play");
    cli.add_option("--data-dir", dataDir, "Folder of the saved game (default: a fresh one, removed at the end)");
    CLI11_PARSE(cli, argc, argv);

    // The monkey is looked for beside this program, whatever the working directory.
    std::filesystem::path self = std::filesystem::canonical("/proc/self/exe").parent_path();
    plan.monkey = self / "stuntbike-monkey";
    plan.game = STUNTBIKE_BINARY;
    // Noted before dataDir is filled in, so a folder given by the caller is kept.
    bool temporary = dataDir.empty();
    if (temporary) {
        // A writable array, because mkdtemp puts the real name over the X's.
        char pattern[] = "/tmp/stuntbike-kill-XXXXXX";
        dataDir = ::mkdtemp(pattern) ? pattern : "";
    }
    plan.dataDir = dataDir;
    reliability::KillReport report = reliability::killRounds(plan);
    for (const auto& p : report.problems) std::printf("%s\n", p.c_str());
    std::printf("kill test: seed %llu: %d kills, %lld acknowledged writes, %d lost, %zu problems\n",
                static_cast<unsigned long long>(plan.seed), report.kills, report.acknowledged, report.lost, report.problems.size());
    if (temporary) {
        // With an error code, a failed removal does not throw and leaves the verdict alone.
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    // A round that ends early stops the run: with --kills 100, 40 kills give 1.
    return report.problems.empty() && report.kills == plan.kills ? 0 : 1;
}
