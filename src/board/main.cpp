// stuntbike-board: the board server, its verifier processes and the child that rides one
// replay (docs/board.md).
//
//   stuntbike-board [serve] --db sqlite:board.db --port 8080 --workers 2
//   stuntbike-board verify --db postgresql://board@dbhost/board --workers 4
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "board/http/board_api.h"
#include "board/verify/checker_process.h"
#include "board/verify/verifier.h"
#include "platform/replay/replay_format.h"
#include "startup/content_paths.h"
#include "startup/game_types.h"

namespace {

// The signal handler does nothing but set this flag, and volatile sig_atomic_t is the type a
// handler may write portably. main polls it about every 100 ms, so the shutdown itself runs as
// ordinary code with its destructors.
volatile std::sig_atomic_t stopAsked = 0;
void askStop(int) { stopAsked = 1; }

// On Linux /proc/self/exe links to the running binary. If the link can't be read, the bare program
// name stands in, and no error reaches the caller.
std::filesystem::path ownExecutable() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path("stuntbike-board") : p;
}

}  // namespace

// The parsed subcommand picks one of three ways to run: check-replay returns before the database
// is touched, verify runs workers alone, and otherwise the server runs with its own workers beside
// the API. A stop by signal returns 0, a bad --db value 2, and a failed bind or an exception 1.
int main(int argc, char** argv) {
    app::registerGameTypes();  // the rides a verifier plays load the game's scenes
    CLI::App cli{"Stuntbike's board server: runs submitted as replays, ridden again headless, ranked"};
    std::string db = "sqlite:board.db";
    std::string host = "127.0.0.1";
    int port = 8080;
    board::ApiLimits limits;
    board::VerifierSettings verifier;
    verifier.checker = ownExecutable();
    int serverWorkers = 1;
    cli.add_option("--db", db, "sqlite:FILE or postgresql://user@host/database")->capture_default_str();
    cli.add_option("--lease", verifier.leaseSeconds, "Seconds a worker holds a run before another may take it")->capture_default_str();
    // No subcommand is valid too: then neither verify nor check counts as parsed, and control
    // falls through to the serving branch.
    cli.require_subcommand(0, 1);
    cli.fallthrough();  // --db and the like after the subcommand too

    // The returned pointer isn't kept because nothing asks whether serve was given. Its options
    // sit on the main command, so they work with or without the word.
    cli.add_subcommand("serve", "Serve the API (what runs without a subcommand)");
    cli.add_option("--host", host, "The address to listen on")->capture_default_str();
    cli.add_option("--port", port, "The port to listen on (0: any free one, printed)")->capture_default_str();
    cli.add_option("--workers", serverWorkers, "Verifier workers in the server (0: verifier processes do it)")->capture_default_str();
    cli.add_option("--http-threads", limits.httpThreads, "Threads answering requests")->capture_default_str();
    cli.add_option("--most-replay-bytes", limits.mostReplayBytes, "Largest replay taken")->capture_default_str();
    cli.add_option("--most-body-bytes", limits.mostBodyBytes, "Largest request body taken")->capture_default_str();
    cli.add_option("--read-seconds", limits.readSeconds, "Longest wait for a request's next bytes")->capture_default_str();
    cli.add_option("--body-seconds", limits.bodySeconds, "Longest a request's body may take")->capture_default_str();
    cli.add_option("--player-minute", limits.submissionsPerPlayerMinute, "Submissions a player may make a minute")->capture_default_str();
    cli.add_option("--address-minute", limits.submissionsPerAddressMinute, "Submissions an address may make a minute")
        ->capture_default_str();
    cli.add_option("--registrations-minute", limits.registrationsPerAddressMinute, "Players an address may register a minute")
        ->capture_default_str();

    auto* verify = cli.add_subcommand("verify", "Take runs from the database's queue and verify them, until stopped");
    int verifyWorkers = 1;
    // This --workers is separate from the main command's. "verify --workers 4" sets verifyWorkers,
    // while "--workers 4 verify" sets serverWorkers, which the verify branch doesn't read.
    verify->add_option("--workers", verifyWorkers, "Workers in this process")->capture_default_str();
    bool quiet = false;
    verify->add_flag("--quiet", quiet, "Print nothing for each run");

    auto* check = cli.add_subcommand("check-replay", "Ride the replay on standard input; print its outcome as one JSON line");

    CLI11_PARSE(cli, argc, argv);
    // The game's content, found as the game's own command line finds it without --content
    // ($STUNTBIKE_CONTENT, else the built-in folder), once for the whole process.
    const std::filesystem::path content = app::settledContentFolder({});

    // This comes before the address is parsed and the signal handlers are set, so riding one
    // replay needs no valid --db.
    if (check->parsed()) return board::checkReplayFromInput(sb::replay::kMostFileBytes, content);

    board::DatabaseAddress address = board::parseDatabaseAddress(db);
    if (!address.problem.empty()) {
        std::fprintf(stderr, "stuntbike-board: %s\n", address.problem.c_str());
        return 2;
    }
    // Set before anything is opened, so a signal during startup is remembered and the waiting loop
    // ends at its first test.
    std::signal(SIGINT, askStop);
    std::signal(SIGTERM, askStop);
    try {
        bool verifying = verify->parsed();
        int workers = verifying ? verifyWorkers : serverWorkers;
        // The limit leaves a connection for each HTTP thread and each worker, plus two: 8 + 1 + 2
        // = 11 with the defaults. verify counts the HTTP threads as well, so 4 workers give 14. It
        // is only a ceiling, since the pool opens one connection now and others on demand.
        board::ConnectionPool pool(address, limits.httpThreads + workers + 2);
        board::BoardStore store(pool, board::addLimitsOf(limits));
        verifier.workers = workers;
        verifier.announce = !quiet;
        if (verifying) {
            board::Verifier running(store, verifier);
            std::printf("verifying with %d workers (game %s, %s)\n", workers, sb::replay::thisGameVersion().c_str(),
                        sb::replay::thisBuildKind().c_str());
            // Output to a pipe or file is buffered in blocks, so without the flush a parent
            // process might not see this line while the program waits.
            std::fflush(stdout);
            while (!stopAsked) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            return 0;
        }
        // In the server runs are not announced, whatever quiet says; that flag belongs to verify.
        verifier.announce = false;
        board::Verifier running(store, verifier);
        // The API keeps a reference to the store, so it must be declared after it: locals are
        // destroyed in reverse order, and the pool goes last.
        board::BoardApi api(store, limits, content);
        int bound = api.start(host, port);
        if (bound < 0) {
            std::fprintf(stderr, "stuntbike-board: cannot listen on %s:%d\n", host.c_str(), port);
            return 1;
        }
        // Prints the port really bound, not the one asked for, which is how a caller using --port
        // 0 learns it.
        std::printf("listening on %s:%d with %d verifier workers\n", host.c_str(), bound, workers);
        std::fflush(stdout);
        while (!stopAsked) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        api.stop();
        return 0;
    } catch (const std::exception& e) {
        // An SqlError from the pool's first connection ends up here, so an unreachable database
        // gives one message and exit code 1.
        std::fprintf(stderr, "stuntbike-board: %s\n", e.what());
        return 1;
    }
}
