#pragma once
// Everything the board keeps: players (by the hashes of their key and token), submitted runs
// with their replays, the verification queue and the outcomes, and the boards read from them.
// One interface over either database; every statement is the same text for both but for the
// queue's take, which PostgreSQL does with row locks that skip a row another worker holds.

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "board/sql/connection_pool.h"

namespace board {

// Seconds since the epoch; tests set their own.
using WallClock = std::function<double()>;
double systemSeconds();

enum class RunState { Waiting, Verifying, Verified, Refused };
std::string stateName(RunState s);

struct NewRun {
    std::int64_t player = 0;
    int level = 1, flow = 0, bike = 0;
    double seconds = 0;
    int falls = 0;
    bool clean = false;
    std::string gameVersion, buildKind;
    std::vector<std::uint8_t> replay;
    std::string replayHash;  // SHA-256 of the replay's bytes, hex
    std::string address;
};

struct RunRecord {
    std::int64_t id = 0, player = 0;
    int level = 1, flow = 0, bike = 0;
    double seconds = 0;
    int falls = 0;
    bool clean = false;
    RunState state = RunState::Waiting;
    std::string reason, detail;  // for a refused run
    double submittedAt = 0;
};

struct TakenRun {
    std::int64_t id = 0;
    std::vector<std::uint8_t> replay;
    int attempts = 0;  // counting this one
};

struct BoardEntry {
    int rank = 0;
    std::int64_t run = 0, player = 0;
    int bike = 0, falls = 0;
    double seconds = 0;
};

// How many runs a player and an address may submit, and players an address may register, in
// the last `windowSeconds`. Counted in the transaction that adds, so a burst of requests at
// once cannot pass a limit. A store made without limits (tools, tests) has none.
struct AddLimits {
    static constexpr int kNone = std::numeric_limits<int>::max();
    int runsPerPlayer = kNone, runsPerAddress = kNone, playersPerAddress = kNone;
    double windowSeconds = 60;
};

enum class Added {
    Yes,
    Known,             // the same key, or the same replay, came before
    OverPlayerLimit,   // runsPerPlayer
    OverAddressLimit,  // runsPerAddress or playersPerAddress
};
struct AddResult {
    Added added = Added::Yes;
    std::int64_t id = 0;  // the new player or run; for a known replay, the earlier run
};

class BoardStore {
public:
    BoardStore(ConnectionPool& pool, WallClock clock = systemSeconds);

    BoardStore(ConnectionPool& pool, AddLimits limits, WallClock clock = systemSeconds);

    // Players: Known when the key is known already.
    AddResult addPlayer(const std::string& keyHash, const std::string& tokenHash, const std::string& address);
    std::optional<std::int64_t> playerOfToken(const std::string& tokenHash);
    bool playerExists(std::int64_t player);

    // Runs: Known when a run with the same replay was submitted before.
    AddResult addRun(const NewRun& run);
    std::optional<RunRecord> run(std::int64_t id);
    std::optional<std::vector<std::uint8_t>> replayOf(std::int64_t id);
    std::vector<RunRecord> runsOf(std::int64_t player, int most);

    // The queue. Takes the oldest run waiting (or whose worker's lease ran out) that this
    // game version and build kind can ride, for `leaseSeconds`; each run goes to one worker.
    std::optional<TakenRun> take(const std::string& worker, const std::string& gameVersion, const std::string& buildKind,
                                 double leaseSeconds);
    // Records the outcome; false when the worker no longer held the run (its lease ran out
    // and another took it), and then nothing changes.
    bool decide(std::int64_t id, const std::string& worker, bool verified, const std::string& reason, const std::string& detail);
    int waitingCount();

    // A board: each player's best verified run of the level and flow (clean: without a fall
    // or a way back to a checkpoint), fastest first; equal times rank by who was first.
    std::vector<BoardEntry> board(int level, int flow, bool cleanOnly, int most, int skip);
    // The player's place on that board, when the player is on it.
    std::optional<int> rankOf(std::int64_t player, int level, int flow, bool cleanOnly);

    double now() const { return clock_(); }

private:
    // Within a writing transaction: no other transaction adds for the same player (0: none) or
    // address until this one ends (SQLite's write lock does that already).
    void holdAdding(SqlConnection& db, std::int64_t player, const std::string& address);

    ConnectionPool& pool_;
    AddLimits limits_;
    WallClock clock_;
};

}  // namespace board
