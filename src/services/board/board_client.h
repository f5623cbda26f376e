#pragma once
// The game's side of the board server (docs/board.md): off unless the settings name the
// board's address. The player is anonymous: a random key made on first use, registered once
// for a token, both kept in the data folder's board/identity.json (owner-only). A new best run
// is queued as a file of board/pending/ and sent by the client's one worker thread, which
// retries what the board did not take (no answer, busy) with a growing wait, on this start
// and on every later one. What the board says of the player's runs and the world's best is
// kept in board/standings.json, so the level list shows it from the start.
//
// Every request is the worker's, with short time-outs; the frame loop only reads what the
// worker has finished (standing()), under a lock the worker holds only between requests.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

// What the board says of one level and flow (0 controller, 1 rider).
struct BoardStanding {
    double worldBestSeconds = 0;  // 0: no verified run on the board yet
    std::int64_t worldBestRun = 0;
    int rank = 0;       // the player's rank on the `any` board; 0: none
    int cleanRank = 0;  // on the `clean` board
};

// How the client is getting on, for tests and the sync command.
struct BoardProgress {
    int pending = 0;   // submissions waiting in board/pending/
    int awaiting = 0;  // runs taken by the board, not yet verified or refused
    int sent = 0;      // submissions the board took during this run
    int refused = 0;   // submissions or runs the board refused during this run
    bool registered = false;
    bool settled = false;     // the last round went through and left nothing to send, await or read
    std::string lastProblem;  // the last request that failed, and why ("" when the last went through)
};

class BoardClient {
public:
    // The longest one request may take; a board that answers slower counts as absent.
    static constexpr double kConnectSeconds = 2, kReplySeconds = 5;
    // The wait before the next try after a failure doubles from the first to the most.
    static constexpr double kFirstRetrySeconds = 2, kMostRetrySeconds = 120;

    // `address` is an http(s) address the settings accepted; `dataFolder` the run's own.
    BoardClient(std::string address, std::filesystem::path dataFolder);
    ~BoardClient();  // stops the request under way and the worker
    BoardClient(const BoardClient&) = delete;
    BoardClient& operator=(const BoardClient&) = delete;

    // Queues a finished ride's replay (a verified best run) for the board; returns at once.
    void submit(const std::vector<std::uint8_t>& replay, int level, int flow);
    // Asks the worker to read the world best of that level and flow (once a minute at most).
    void want(int level, int flow);
    // The last the board said of that level and flow, if anything.
    std::optional<BoardStanding> standing(int level, int flow) const;
    // Counts every change of the standings, so a reader can skip frames where nothing changed.
    std::uint64_t standingsChanged() const { return standingsChanged_.load(std::memory_order_acquire); }
    BoardProgress progress() const;
    std::map<std::pair<int, int>, BoardStanding> standings() const;

    // A world best's replay as the worker fetched it: not yet verified.
    struct FetchedRun {
        std::int64_t run = 0;
        std::vector<std::uint8_t> bytes;
    };
    // Asks the worker to fetch the world best's replay of that level and flow, unless the board's
    // best is still the run `have` (0: none); returns at once. Asked again, it fetches again.
    void wantWorldReplay(int level, int flow, std::int64_t have);
    // The replay fetched since, once; nothing while the worker is at it or when the board had
    // nothing new (or could not be reached: said in progress().lastProblem).
    std::optional<FetchedRun> takeWorldReplay(int level, int flow);

    // The world best's run of the level and flow on the board at `address` with its replay,
    // fetched at once in the calling thread (a start-up step, before any ride; no player
    // needed); nothing, with `problem` saying why.
    static std::optional<FetchedRun> fetchWorldBest(const std::string& address, int level, int flow, std::string& problem);

    const std::string& address() const { return address_; }

private:
    struct Awaited {
        std::int64_t run = 0;
        int level = 0, flow = 0;
    };
    class Connection;
    void work();
    bool ensureRegistered(Connection& http);
    bool sendPending(Connection& http);
    bool checkAwaited(Connection& http);
    bool refreshStandings(Connection& http);
    bool fetchWorldReplays(Connection& http);
    // The board's best run of the level and flow and its replay unless it is `have`; `problem`
    // says why there is none; `reached` is false when the board gave no answer.
    static std::optional<FetchedRun> fetchBest(Connection& http, int level, int flow, std::int64_t have, std::string& problem,
                                               bool& reached);
    void loadKept();
    bool anyPending() const;
    void keepStandings();                  // writes standings.json when changed; never under the lock
    nlohmann::json standingsJson() const;  // under the lock
    std::filesystem::path folder() const { return dataFolder_ / "board"; }

    std::string address_;
    std::filesystem::path dataFolder_;

    mutable std::mutex mutex_;
    std::atomic<std::uint64_t> standingsChanged_{1};
    std::condition_variable wake_;
    bool stopping_ = false, nudged_ = false, dirty_ = false;
    std::map<std::pair<int, int>, BoardStanding> standings_;
    std::vector<Awaited> awaited_;
    std::set<std::pair<int, int>> wanted_;
    std::map<std::pair<int, int>, std::int64_t> replaysWanted_;  // the run each asker has
    std::map<std::pair<int, int>, FetchedRun> replaysFetched_;
    std::map<std::pair<int, int>, double> lastRead_;  // steady seconds of each standing's reading
    BoardProgress progress_;
    std::string key_, token_;
    std::int64_t player_ = 0;
    Connection* live_ = nullptr;  // the worker's connection, to stop it from the destructor
    std::thread worker_;
};

// "level 3 controller: world best 0:31.42, you #2 (clean #1)"
std::string describeStanding(int level, int flow, const BoardStanding& standing);
// "WORLD 0:31.42  YOU #2", the win panel's row ("WR 0:31.42  #2" compact, a level tile's);
// empty when nothing is known.
std::string standingRow(const BoardStanding& standing, bool compact = false);

}  // namespace game
