/*
 * Polls a board client until it has settled or 120 seconds have passed, then prints the standings
 * and totals. A data folder and a board address are both needed, and lacking either ends the run
 * with 2 before a client exists.
 */
#include "app/runs/board_run.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/appservices/app_settings.h"
#include "replay/log_printer.h"
#include "replay/replay_imports.h"
#include "services/board/board_client.h"

namespace app {

namespace {
// How long the command waits for the board before it leaves the rest for a later start.
constexpr double kMostWaitSeconds = 120;
}  // namespace

int runBoardSync(const Options& options) {
    // Declared first so that it prints the log, info lines included, until the function returns.
    LogPrinter printer(true);
    std::filesystem::path data = keptDataFolder(options);
    if (data.empty()) {
        std::fprintf(stderr, "stuntbike: no data folder, so no player for the board\n");
        return 2;
    }
    sb::AppSettings settings = sb::loadAppSettings(options.contentDir / "settings" / "defaults.json", data);
    if (settings.boardAddress.empty()) {
        std::printf("No board is set (board.address in %s); nothing is sent\n", (data / "settings.json").string().c_str());
        return 2;
    }
    game::BoardClient client(settings.boardAddress, data);
    // The steady clock keeps the wait at its full length even if the system time is changed
    // meanwhile.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kMostWaitSeconds);
    game::BoardProgress p = client.progress();
    while (std::chrono::steady_clock::now() < until) {
        p = client.progress();
        if (p.settled) break;
        // Reached only while something is unsettled, so a client with nothing to do ends the loop
        // without a pause. At 50 ms a turn, the full wait is at most 2400 polls.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Printed after a timeout too, with whatever standings the client has by then.
    for (const auto& [at, standing] : client.standings())
        std::printf("%s\n", game::describeStanding(at.first, at.second, standing).c_str());
    std::printf("%s: %d sent, %d refused, %d waiting to be sent, %d waiting for a verdict%s%s\n", settings.boardAddress.c_str(), p.sent,
                p.refused, p.pending, p.awaiting, p.lastProblem.empty() ? "" : "; last problem: ", p.lastProblem.c_str());
    // Uses the same snapshot as the totals above, so the exit code and the printed counts agree.
    return p.settled ? 0 : 1;
}

}  // namespace app
