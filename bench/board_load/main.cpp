// The board's load generator: real rides recorded by the game, submitted to a board server of
// its own over SQLite and over a throwaway PostgreSQL cluster, and timed:
//   - runs verified per second by 1, 2, 4 and 8 verifier processes (one worker each) on one
//     database, and so per core;
//   - submit-to-ranked time (a run's submission to its verified state with its rank) while
//     many clients submit at once to a server whose own workers verify.
// Figures go to bench/README.md; they are ratios and rates of one run on one machine.
//
//   build/dev/bench/bench_board_load [--runs 48] [--clients 32] [--server-workers 4] [--no-postgres]
#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fmt/format.h>
#include <fstream>
#include <httplib.h>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "board/child_process.h"
#include "board/sql/connection_pool.h"
#include "board/sql/postgres_connection.h"
#include "board/store/board_store.h"
#include "board/throwaway_postgres.h"
#include "support/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;
using sbtest::ChildProcess;

// Rides are recorded once, and the same bytes are submitted in every measurement, so both engines
// and all process counts face equal work. measure() records them, then for each engine calls
// verifierThroughput with a growing number of processes and submitToRanked last. Each measurement
// takes a new database from Databases and starts its own Server on it, so no queue or ranking
// carries over. Failures travel as exceptions up to main, and unwinding releases what the
// measurement held.
double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

struct Ride {
    // The whole recorded file, sent unchanged as the body of a submission.
    std::string bytes;
    double seconds = 0;  // the ride's own time
};

// Rides of the riding bot recorded by the game's executable, several at a time.
std::vector<Ride> recordRides(int count, const sbtest::TempFolder& folder) {
    // Ride k takes level k % 4 and seed 1 + k / 4, so no level and seed pair repeats: ride 5 is
    // level 2 with seed 2.
    const int levels[] = {1, 2, 3, 4};
    std::vector<Ride> rides(static_cast<std::size_t>(count));
    std::vector<std::unique_ptr<ChildProcess>> running;
    // Collects ride i from its process: the time from the printed output, the bytes from the
    // recorded file. A ride that lacks either keeps its empty default and is dropped at the end.
    auto finish = [&](std::size_t i, ChildProcess& c) {
        // The number begins 13 characters after the match, the length of " finished in "; stod
        // stops at the first character that is not part of it.
        while (auto line = c.readLine(120))
            if (auto at = line->find(" finished in "); at != std::string::npos) rides[i].seconds = std::stod(line->substr(at + 13));
        c.kill(SIGKILL);
        // A file that cannot be opened reads as no bytes.
        std::ifstream in(folder / fmt::format("{}.sbr", i), std::ios::binary);
        rides[i].bytes.assign(std::istreambuf_iterator<char>(in), {});
    };
    // Batches of eight: 20 rides run as 0 to 7, 8 to 15 and 16 to 19. A whole batch is started
    // before the first of its rides is awaited.
    for (int i = 0; i < count; i += 8) {
        running.clear();
        for (int k = i; k < std::min(count, i + 8); ++k)
            running.push_back(std::make_unique<ChildProcess>(std::vector<std::string>{
                STUNTBIKE_BINARY, "--headless", "--autoplay", "--level", std::to_string(levels[k % 4]), "--seed", std::to_string(1 + k / 4),
                "--data-dir", (folder / "data").string(), "--record", (folder / fmt::format("{}.sbr", k)).string()}));
        // running holds this batch alone, so ride 10 of the batch that starts at 8 is running[2].
        for (int k = i; k < std::min(count, i + 8); ++k) finish(std::size_t(k), *running[std::size_t(k - i)]);
    }
    // The result can be shorter than count, so callers must divide by rides.size() and not by the
    // number asked for.
    std::erase_if(rides, [](const Ride& r) { return r.bytes.empty() || r.seconds == 0; });
    return rides;
}

// Fresh databases of one engine, one for each measurement.
class Databases {
public:
    // The folder and the cluster are borrowed and must outlive this object; pg may be null when
    // postgres is false.
    Databases(bool postgres, sbtest::TempFolder& folder, sbtest::ThrowawayPostgres* pg) : postgres_(postgres), folder_(folder), pg_(pg) {}
    // Returns the address of a database not handed out before by this object. For SQLite this only
    // names a file; for PostgreSQL the database is created here.
    std::string fresh() {
        ++made_;
        if (!postgres_) return "sqlite:" + (folder_ / fmt::format("board-{}.db", made_)).string();
        std::string name = fmt::format("board_load_{}", made_);
        // The new database cannot be connected to yet, so the statement runs from the "postgres"
        // one. A database name cannot be a bound parameter and is therefore part of the text.
        board::openPostgres(pg_->address("postgres"))->run("CREATE DATABASE " + name, {});
        return pg_->address(name);
    }

private:
    bool postgres_;
    sbtest::TempFolder& folder_;
    sbtest::ThrowawayPostgres* pg_;
    int made_ = 0;
};

// Owns the board process; the port is known only once the process has announced it.
struct Server {
    std::unique_ptr<ChildProcess> process;
    int port = 0;
};

// Port 0 lets the system pick a free port. The per-minute limits are set to 100000 because the
// whole load comes from one address and would otherwise measure the limits.
Server startServer(const std::string& db, int workers, int httpThreads = 16) {
    Server s;
    s.process = std::make_unique<ChildProcess>(std::vector<std::string>{
        STUNTBIKE_BOARD_BINARY, "serve", "--db", db, "--port", "0", "--workers", std::to_string(workers), "--http-threads",
        std::to_string(httpThreads), "--player-minute", "100000", "--address-minute", "100000", "--registrations-minute", "100000"});
    auto line = s.process->waitFor("listening on", 30);
    if (!line) throw std::runtime_error("the board did not start");
    // The port follows the last colon, as earlier colons may belong to the address: a line ending
    // in ":40123" gives 40123.
    s.port = std::stoi(line->substr(line->rfind(':') + 1));
    return s;
}

// Different n give different keys (7 becomes load-player-00000007), so clients that register at
// once are separate players. Returns the token that submit sends as the bearer.
std::string registerPlayer(httplib::Client& c, int n) {
    auto r = c.Post("/api/v1/players", nlohmann::json{{"key", fmt::format("load-player-{:08d}", n)}}.dump(), "application/json");
    if (!r || r->status != 201)
        throw std::runtime_error(r ? fmt::format("cannot register a player: {} {}", r->status, r->body)
                                   : fmt::format("cannot register a player: {}", httplib::to_string(r.error())));
    return nlohmann::json::parse(r->body)["token"];
}

// Returns the run's id, which the caller uses to follow it. Status 202 means accepted for later
// work, so the run is not verified yet.
std::int64_t submit(httplib::Client& c, const std::string& token, const std::string& bytes) {
    auto r = c.Post("/api/v1/runs", httplib::Headers{{"Authorization", "Bearer " + token}}, bytes, "application/octet-stream");
    if (!r || r->status != 202) throw std::runtime_error(fmt::format("a submission was refused: {}", r ? r->body : "no answer"));
    return nlohmann::json::parse(r->body)["run"];
}

// Runs verified per second with `processes` verifier processes of one worker each, all the
// rides waiting when they start.
double verifierThroughput(Databases& dbs, const std::vector<Ride>& rides, int processes) {
    std::string db = dbs.fresh();
    // With no workers of its own, the server leaves the submitted rides waiting for the verifier
    // processes.
    Server server = startServer(db, 0);
    httplib::Client c("127.0.0.1", server.port);
    std::string token = registerPlayer(c, 0);
    for (const Ride& r : rides) submit(c, token, r.bytes);
    // The queue is watched directly in the database, not through the server; one connection is
    // enough for this one thread.
    board::ConnectionPool pool(board::parseDatabaseAddress(db), 1);
    board::BoardStore store(pool);
    // Started before the processes are launched, so their start-up counts: 48 rides in 6 s are 8
    // runs/s.
    auto start = Clock::now();
    std::vector<std::unique_ptr<ChildProcess>> verifiers;
    for (int p = 0; p < processes; ++p)
        verifiers.push_back(std::make_unique<ChildProcess>(
            std::vector<std::string>{STUNTBIKE_BOARD_BINARY, "verify", "--db", db, "--workers", "1", "--quiet"}));
    while (store.waitingCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Taken before the states are checked, which keeps those queries out of the figure.
    double seconds = since(start);
    int verified = 0;
    // The database is new and has had no other submitter, so the ids are taken to run from 1 to
    // the number of rides.
    for (std::int64_t id = 1; id <= std::int64_t(rides.size()); ++id) verified += store.run(id)->state == board::RunState::Verified;
    if (verified != int(rides.size())) std::printf("  (only %d of %zu runs verified)\n", verified, rides.size());
    return double(rides.size()) / seconds;
}

// Times are in seconds; measure() turns them into milliseconds.
struct Latency {
    double median = 0, p95 = 0, most = 0, runsPerSecond = 0;
};

// Many clients at once, each submitting its rides one after another and waiting for each to
// be ranked.
Latency submitToRanked(Databases& dbs, const std::vector<Ride>& rides, int clients, int serverWorkers) {
    // A thread for each client's kept-alive connection: one connection per client, not one per
    // poll (tens of thousands of them would run the machine out of local ports).
    Server server = startServer(dbs.fresh(), serverWorkers, clients + 8);
    // Guards times and failures while the clients run.
    std::mutex mutex;
    std::vector<double> times;
    std::vector<std::string> failures;
    // Hands each ride to exactly one client, so a faster client takes more of them.
    std::atomic<int> next{0};
    auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int k = 0; k < clients; ++k)
        threads.emplace_back([&, k] {
            // An exception that left a thread's function would end the program, so it is kept and
            // reported after the join.
            try {
                httplib::Client c("127.0.0.1", server.port);
                c.set_keep_alive(true);
                std::string token = registerPlayer(c, k + 1);
                for (int i; (i = next++) < int(rides.size());) {
                    // Started before the upload, so sending the ride is part of its time.
                    auto sent = Clock::now();
                    std::int64_t run = submit(c, token, rides[std::size_t(i)].bytes);
                    for (;;) {
                        auto r = c.Get(fmt::format("/api/v1/runs/{}", run).c_str());
                        if (r && r->status == 200) {
                            auto j = nlohmann::json::parse(r->body);
                            // Being verified is not enough: the clock stops only when the rank is
                            // there too.
                            if (j["state"] == "verified" && j.contains("rank")) break;
                            if (j["state"] == "refused") throw std::runtime_error("a real ride was refused: " + r->body);
                        }
                        // No answer, or a status other than 200, is simply asked again. The pause
                        // can add about 20 ms to a measured time.
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    }
                    std::lock_guard lock(mutex);
                    times.push_back(since(sent));
                }
            } catch (const std::exception& e) {
                std::lock_guard lock(mutex);
                failures.push_back(e.what());
            }
        });
    // After the joins no thread touches the results, so they are read without the lock.
    for (auto& t : threads) t.join();
    if (!failures.empty()) throw std::runtime_error(fmt::format("{} clients failed, the first: {}", failures.size(), failures[0]));
    Latency l;
    l.runsPerSecond = double(rides.size()) / since(start);
    std::sort(times.begin(), times.end());
    // For 48 sorted times this is index 24, the upper of the two middle ones; the 95th percentile
    // is index 48 * 95 / 100 = 45.
    l.median = times[times.size() / 2];
    l.p95 = times[std::min(times.size() - 1, times.size() * 95 / 100)];
    l.most = times.back();
    return l;
}

}  // namespace

int measure(int runs, int clients, int serverWorkers, bool noPostgres);

int main(int argc, char** argv) {
    CLI::App cli{"The board's load generator"};
    int runs = 48, clients = 32, serverWorkers = 4;
    bool noPostgres = false;
    cli.add_option("--runs", runs, "Rides recorded and submitted")->capture_default_str();
    cli.add_option("--clients", clients, "Clients submitting at once")->capture_default_str();
    cli.add_option("--server-workers", serverWorkers, "The server's own workers while clients submit")->capture_default_str();
    cli.add_flag("--no-postgres", noPostgres, "SQLite only");
    // On --help or a bad argument this returns from main before anything is started.
    CLI11_PARSE(cli, argc, argv);

    try {
        return measure(runs, clients, serverWorkers, noPostgres);
    } catch (const std::exception& e) {  // unwound, so the servers and the cluster go too
        std::fprintf(stderr, "bench_board_load: %s\n", e.what());
        return 1;
    }
}

int measure(int runs, int clients, int serverWorkers, bool noPostgres) {
    // Declared first and so destroyed last, after the Databases objects that refer to it.
    sbtest::TempFolder folder("board-load");
    auto recordStart = Clock::now();
    std::vector<Ride> rides = recordRides(runs, folder);
    double rideSeconds = 0;
    for (const Ride& r : rides) rideSeconds += r.seconds;
    std::printf("recorded %zu rides of levels 1 to 4 (%.0f s of riding) in %.1f s\n", rides.size(), rideSeconds, since(recordStart));
    std::fflush(stdout);

    std::unique_ptr<sbtest::ThrowawayPostgres> pg;
    if (!noPostgres) {
        pg = std::make_unique<sbtest::ThrowawayPostgres>();
        if (!pg->problem().empty()) {
            std::printf("no PostgreSQL: %s\n", pg->problem().c_str());
            // A null pg makes the loop below skip PostgreSQL, and the SQLite figures are still
            // taken.
            pg.reset();
        }
    }
    for (bool postgres : {false, true}) {
        if (postgres && !pg) continue;
        const char* engine = postgres ? "PostgreSQL" : "SQLite";
        Databases dbs(postgres, folder, pg.get());
        double one = 0;
        for (int processes : {1, 2, 4, 8}) {
            double rate = verifierThroughput(dbs, rides, processes);
            // The single process must come first in the list, as its rate is the divisor for the
            // others: 35 runs/s against 10 prints 3.50.
            if (processes == 1) one = rate;
            // The second figure multiplies the rate by the mean ride length: 10 runs/s of 50 s
            // rides are 500 ride seconds per second.
            std::printf("%s, %d verifier process%s: %.1f runs/s (%.0f ride s/s), %.2f x one process\n", engine, processes,
                        processes == 1 ? "" : "es", rate, rate * rideSeconds / double(rides.size()), rate / one);
            std::fflush(stdout);
        }
        Latency l = submitToRanked(dbs, rides, clients, serverWorkers);
        std::printf(
            "%s, %d clients at once, %d server workers: submit to ranked median %.0f ms, 95th percentile %.0f ms, most %.0f ms; %.1f "
            "runs/s\n",
            engine, clients, serverWorkers, l.median * 1000, l.p95 * 1000, l.most * 1000, l.runsPerSecond);
        std::fflush(stdout);
    }
    return 0;
}
