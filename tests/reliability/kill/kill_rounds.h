#pragma once
// The kill test: the game plays (stuntbike-monkey, with counter writes acknowledged on its
// output) on one saved game, and is killed with SIGKILL after a random number of acknowledged
// writes and a random moment more; then the game opens the saved game again and every
// acknowledged write must be there. Kill points come from the seed; no time is asserted.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/preference_store.h"
#include "support/run_program.h"

namespace reliability {

struct KillPlan {
    std::filesystem::path monkey;   // the stuntbike-monkey program
    std::filesystem::path game;     // the stuntbike program
    std::filesystem::path dataDir;  // the saved game every round shares
    std::uint64_t seed = 1;
    int kills = 5;
    int mostAcksBeforeKill = 120;       // a round is killed after 1 to this many acknowledged writes
    int mostExtraMicroseconds = 20000;  // and up to this long after the last of them
};

struct KillReport {
    int kills = 0;
    long long acknowledged = 0;
    int lost = 0;  // acknowledged writes the saved game did not hold afterwards
    std::vector<std::string> problems;
};

namespace detail {

// Starts the monkey with its standard output on a pipe; the pid, and a stream of what it says.
inline pid_t startWriter(const KillPlan& plan, int round, FILE*& said) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    std::vector<std::string> args = {plan.monkey.string(),
                                     "--seed",
                                     std::to_string(plan.seed * 1000 + round),
                                     "--hours",
                                     "1000",
                                     "--flow",
                                     round % 2 ? "rider" : "controller",
                                     "--data-dir",
                                     plan.dataDir.string(),
                                     "--write-prefs",
                                     std::to_string(static_cast<long long>(round) * 100000)};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet >= 0) ::dup2(quiet, STDERR_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    said = ::fdopen(fds[0], "r");
    return pid;
}

}  // namespace detail

inline KillReport killRounds(const KillPlan& plan) {
    KillReport report;
    std::mt19937_64 random(plan.seed);
    std::map<std::string, long long> acked;  // key -> the last value acknowledged for it
    for (int round = 0; round < plan.kills; ++round) {
        int acksBeforeKill = std::uniform_int_distribution<int>(1, plan.mostAcksBeforeKill)(random);
        int extra = std::uniform_int_distribution<int>(0, plan.mostExtraMicroseconds)(random);
        FILE* said = nullptr;
        pid_t pid = detail::startWriter(plan, round, said);
        if (pid < 0 || !said) {
            report.problems.push_back("cannot start " + plan.monkey.string());
            break;
        }
        int acks = 0;
        std::string last;
        char line[512];
        while (acks < acksBeforeKill && std::fgets(line, sizeof line, said)) {
            char key[128];
            long long value = 0;
            if (std::sscanf(line, "ack %127s %lld", key, &value) == 2) {
                acked[key] = value;
                ++acks;
                ++report.acknowledged;
            } else {
                last = line;
            }
        }
        bool ranOut = acks < acksBeforeKill;
        if (!ranOut) std::this_thread::sleep_for(std::chrono::microseconds(extra));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        std::fclose(said);
        if (ranOut) {
            report.problems.push_back("round " + std::to_string(round) + ": the game ended before it was killed" +
                                      (last.empty() ? std::string() : ": " + last));
            break;
        }
        ++report.kills;

        // The game opens the saved game again, as a player would start it.
        sbtest::ProgramRun start = sbtest::runCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + sbtest::shellWord(plan.game) +
                                                      " --headless --seconds 0.2 --data-dir " + sbtest::shellWord(plan.dataDir));
        if (start.exitCode != 0 || start.output.find("Preference store") != std::string::npos)
            report.problems.push_back("round " + std::to_string(round) + ": the game did not open the saved game cleanly (exit " +
                                      std::to_string(start.exitCode) + "):\n" + start.output);
        // Every acknowledged write is there, or a later one of the same key.
        sb::SqlitePreferenceStore store(plan.dataDir / "prefs.db");
        for (const auto& [key, value] : acked)
            if (!store.hasKey(key) || store.getInt(key) < value) {
                ++report.lost;
                report.problems.push_back("round " + std::to_string(round) + ": " + key + " acknowledged as " + std::to_string(value) +
                                          " but read " + (store.hasKey(key) ? std::to_string(store.getInt(key)) : std::string("absent")));
            }
    }
    return report;
}

}  // namespace reliability
