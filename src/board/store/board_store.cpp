/*
 * Turns each store operation into SQL on one borrowed connection and turns the rows back into
 * records. A run's row is inserted as waiting, becomes verifying when a worker takes it, and ends
 * as verified or refused when that worker decides; the boards read verified rows only. Adding and
 * taking read before they write, so they do both inside one transaction and commit at the end,
 * while the other operations are reads or a single statement. States are stored as text, so the
 * literals in the SQL and those in stateOf have to agree.
 */
#include "board/store/board_store.h"

#include <chrono>

#include "board/store/migrations.h"

namespace board {

double systemSeconds() { return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count(); }

std::string stateName(RunState s) {
    switch (s) {
        case RunState::Waiting:
            return "waiting";
        case RunState::Verifying:
            return "verifying";
        case RunState::Verified:
            return "verified";
        case RunState::Refused:
            return "refused";
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can still
    // warn when a new state is not handled.
    return "waiting";
}

namespace {

// Text that matches no other state reads as Waiting, so a state added to the SQL must be added
// here too or its runs will look queued.
RunState stateOf(const std::string& name) {
    if (name == "verifying") return RunState::Verifying;
    if (name == "verified") return RunState::Verified;
    if (name == "refused") return RunState::Refused;
    return RunState::Waiting;
}

// runOf reads these columns by position: a column added or moved here shifts the indexes there.
// The replay's bytes are left out, so listing runs does not load them.
constexpr const char* kRunColumns = "id, player_id, level, flow, bike, seconds, falls, clean, state, reason, detail, submitted_at";

RunRecord runOf(const SqlRow& r) {
    RunRecord out;
    out.id = asInt(r[0]);
    out.player = asInt(r[1]);
    out.level = int(asInt(r[2]));
    out.flow = int(asInt(r[3]));
    out.bike = int(asInt(r[4]));
    out.seconds = asReal(r[5]);
    out.falls = int(asInt(r[6]));
    out.clean = asInt(r[7]) != 0;
    out.state = stateOf(asText(r[8]));
    out.reason = asText(r[9]);
    out.detail = asText(r[10]);
    out.submittedAt = asReal(r[11]);
    return out;
}

// The verified runs of one board, as a condition on the runs named `alias`.
std::string onBoard(const std::string& alias) {
    // Each use takes three placeholders in this order: level, flow, and clean-only as 0 or 1. With
    // 0 the last condition holds for every run; with 1 only clean runs pass.
    return alias + ".level = ? AND " + alias + ".flow = ? AND " + alias + ".state = 'verified' AND (? = 0 OR " + alias + ".clean = 1)";
}

}  // namespace

BoardStore::BoardStore(ConnectionPool& pool, WallClock clock) : BoardStore(pool, AddLimits{}, std::move(clock)) {}

BoardStore::BoardStore(ConnectionPool& pool, AddLimits limits, WallClock clock) : pool_(pool), limits_(limits), clock_(std::move(clock)) {
    // The schema is brought up to date before the constructor returns, so the statements below can
    // count on its tables; if a step throws, no store comes to exist.
    auto db = pool_.borrow();
    migrate(*db);
}

// Takes the caller's connection instead of borrowing one, because these locks belong to the
// transaction open on it. It has to run before the caller's lookups and counts: two adders could
// otherwise both count the same rows and both insert.
void BoardStore::holdAdding(SqlConnection& db, std::int64_t player, const std::string& address) {
    if (db.engine() != SqlEngine::Postgres) return;
    // Locks held to the transaction's end, one space of keys for players and one for
    // addresses; always the player's first, so two adders never wait for each other in a ring.
    // An address is known by a hash (a clash only makes two addresses wait in turn).
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : address) hash = (hash ^ c) * 16777619u;
    // The two-key form of this lock takes 32-bit integers, so an id keeps its low 32 bits: player
    // 4294967297 locks key 1, as player 1 does, and the two merely take turns.
    if (player > 0) db.run("SELECT pg_advisory_xact_lock(1, ?)", {std::int64_t(std::int32_t(std::uint32_t(player)))});
    db.run("SELECT pg_advisory_xact_lock(2, ?)", {std::int64_t(std::int32_t(hash))});
}

AddResult BoardStore::addPlayer(const std::string& keyHash, const std::string& tokenHash, const std::string& address) {
    auto db = pool_.borrow();
    Transaction t(*db);
    holdAdding(*db, 0, address);
    // Looked up before the limit is counted, so a known key gets its id even from an address that
    // is at its limit. The token hash passed in is not stored in that case.
    auto known = db->run("SELECT id FROM players WHERE key_hash = ?", {keyHash});
    if (!known.empty()) return {Added::Known, asInt(known[0][0])};
    double at = now();
    // The new player is not in the count yet, hence >=. With a limit of 3 and a window of 60, at
    // time 1000 the rows created from 940 on count, and three of them refuse the fourth.
    if (asInt(db->run("SELECT COUNT(*) FROM players WHERE address = ? AND created_at >= ?", {address, at - limits_.windowSeconds})
                  .at(0)
                  .at(0)) >= limits_.playersPerAddress)
        return {Added::OverAddressLimit, 0};
    auto rows = db->run("INSERT INTO players (key_hash, token_hash, address, created_at) VALUES (?, ?, ?, ?) RETURNING id",
                        {keyHash, tokenHash, address, at});
    t.commit();
    return {Added::Yes, asInt(rows.at(0).at(0))};
}

std::optional<std::int64_t> BoardStore::playerOfToken(const std::string& tokenHash) {
    auto db = pool_.borrow();
    auto rows = db->run("SELECT id FROM players WHERE token_hash = ?", {tokenHash});
    if (rows.empty()) return std::nullopt;
    return asInt(rows[0][0]);
}

bool BoardStore::playerExists(std::int64_t player) {
    auto db = pool_.borrow();
    return !db->run("SELECT id FROM players WHERE id = ?", {player}).empty();
}

AddResult BoardStore::addRun(const NewRun& r) {
    auto db = pool_.borrow();
    Transaction t(*db);
    holdAdding(*db, r.player, r.address);
    // The replay hash is compared across all players, so a replay someone else sent first yields
    // that earlier run's id. A repeat inserts no row and so does not count towards the limits
    // below.
    auto same = db->run("SELECT id FROM runs WHERE replay_hash = ?", {r.replayHash});
    if (!same.empty()) return {Added::Known, asInt(same[0][0])};
    double at = now(), since = at - limits_.windowSeconds;
    // Runs count whatever their state, refused ones included. The player's limit is tested before
    // the address's, so a submission over both reports the player's.
    if (asInt(db->run("SELECT COUNT(*) FROM runs WHERE player_id = ? AND submitted_at >= ?", {r.player, since}).at(0).at(0)) >=
        limits_.runsPerPlayer)
        return {Added::OverPlayerLimit, 0};
    if (asInt(db->run("SELECT COUNT(*) FROM runs WHERE address = ? AND submitted_at >= ?", {r.address, since}).at(0).at(0)) >=
        limits_.runsPerAddress)
        return {Added::OverAddressLimit, 0};
    auto rows = db->run(
        "INSERT INTO runs (player_id, level, flow, bike, seconds, falls, clean, game_version, build_kind, replay, replay_hash,"
        " address, submitted_at, state) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'waiting') RETURNING id",
        {r.player, std::int64_t(r.level), std::int64_t(r.flow), std::int64_t(r.bike), r.seconds, std::int64_t(r.falls),
         std::int64_t(r.clean), r.gameVersion, r.buildKind, Blob{r.replay}, r.replayHash, r.address, at});
    t.commit();
    return {Added::Yes, asInt(rows.at(0).at(0))};
}

// An unknown id gives nullopt, which keeps a missing run apart from one with default fields.
std::optional<RunRecord> BoardStore::run(std::int64_t id) {
    auto db = pool_.borrow();
    auto rows = db->run(std::string("SELECT ") + kRunColumns + " FROM runs WHERE id = ?", {id});
    if (rows.empty()) return std::nullopt;
    return runOf(rows[0]);
}

std::optional<std::vector<std::uint8_t>> BoardStore::replayOf(std::int64_t id) {
    auto db = pool_.borrow();
    auto rows = db->run("SELECT replay FROM runs WHERE id = ?", {id});
    if (rows.empty()) return std::nullopt;
    return asBytes(rows[0][0]);
}

// Newest first by id; `most` caps the rows in the database, before they are turned into records.
std::vector<RunRecord> BoardStore::runsOf(std::int64_t player, int most) {
    auto db = pool_.borrow();
    std::vector<RunRecord> out;
    for (const SqlRow& r : db->run(std::string("SELECT ") + kRunColumns + " FROM runs WHERE player_id = ? ORDER BY id DESC LIMIT ?",
                                   {player, std::int64_t(most)}))
        out.push_back(runOf(r));
    return out;
}

// Picks a row, marks it and reads its replay in one transaction, so a failure before the commit
// leaves the run in the queue with its attempts uncounted. A lease of 60 taken at 1000 lasts until
// 1060; the run can be picked again only once the time is past that.
std::optional<TakenRun> BoardStore::take(const std::string& worker, const std::string& gameVersion, const std::string& buildKind,
                                         double leaseSeconds) {
    auto db = pool_.borrow();
    Transaction t(*db);
    double at = now();
    std::string pick =
        "SELECT id, attempts FROM runs WHERE game_version = ? AND build_kind = ?"
        " AND (state = 'waiting' OR (state = 'verifying' AND lease_until < ?)) ORDER BY id LIMIT 1";
    // SQLite's transaction holds the write lock already; PostgreSQL locks the row and lets
    // other workers pass it by.
    if (db->engine() == SqlEngine::Postgres) pick += " FOR UPDATE SKIP LOCKED";
    auto rows = db->run(pick, {gameVersion, buildKind, at});
    if (rows.empty()) return std::nullopt;
    TakenRun taken;
    taken.id = asInt(rows[0][0]);
    // Each take counts, also one after a lapsed lease, so a run whose worker died once comes back
    // with attempts 2.
    taken.attempts = int(asInt(rows[0][1])) + 1;
    // Writing the new worker's name is what shuts out the previous holder: decide matches on that
    // name.
    db->run("UPDATE runs SET state = 'verifying', worker = ?, lease_until = ?, attempts = ? WHERE id = ?",
            {worker, at + leaseSeconds, std::int64_t(taken.attempts), taken.id});
    taken.replay = asBytes(db->run("SELECT replay FROM runs WHERE id = ?", {taken.id}).at(0).at(0));
    t.commit();
    return taken;
}

// The check that the worker holds the run and the write of the outcome are one UPDATE, so nothing
// can come between them. The lease time is not compared: a worker that is late but whose run
// nobody else took still records its outcome. A second call for the same run changes nothing,
// since the state is no longer verifying.
bool BoardStore::decide(std::int64_t id, const std::string& worker, bool verified, const std::string& reason, const std::string& detail) {
    auto db = pool_.borrow();
    auto rows = db->run(
        "UPDATE runs SET state = ?, reason = ?, detail = ?, decided_at = ?, worker = NULL, lease_until = NULL"
        " WHERE id = ? AND state = 'verifying' AND worker = ? RETURNING id",
        {std::string(verified ? "verified" : "refused"), verified ? SqlValue{} : SqlValue{reason}, verified ? SqlValue{} : SqlValue{detail},
         now(), id, worker});
    return !rows.empty();
}

// Runs being ridden count as well as those not yet taken, so this is all the work still undecided.
int BoardStore::waitingCount() {
    auto db = pool_.borrow();
    return int(asInt(db->run("SELECT COUNT(*) FROM runs WHERE state IN ('waiting', 'verifying')").at(0).at(0)));
}

std::vector<BoardEntry> BoardStore::board(int level, int flow, bool cleanOnly, int most, int skip) {
    auto db = pool_.borrow();
    // Bound twice below, once for each onBoard condition. If a player has 61.2 as run 5 and again
    // as run 9, run 5 rules out run 9 and the player appears once.
    std::int64_t lv = level, fl = flow, cl = cleanOnly;
    // A run is a player's best when no run of theirs on the board is faster (or as fast and earlier).
    auto rows = db->run("SELECT r.id, r.player_id, r.bike, r.falls, r.seconds FROM runs r WHERE " + onBoard("r") +
                            " AND NOT EXISTS (SELECT 1 FROM runs b WHERE b.player_id = r.player_id AND " + onBoard("b") +
                            " AND (b.seconds < r.seconds OR (b.seconds = r.seconds AND b.id < r.id)))"
                            " ORDER BY r.seconds, r.id LIMIT ? OFFSET ?",
                        {lv, fl, cl, lv, fl, cl, std::int64_t(most), std::int64_t(skip)});
    std::vector<BoardEntry> out;
    for (const SqlRow& r : rows) {
        BoardEntry e;
        // Counted before the entry is pushed: with skip 20, the first row has rank 21.
        e.rank = skip + int(out.size()) + 1;
        e.run = asInt(r[0]);
        e.player = asInt(r[1]);
        e.bike = int(asInt(r[2]));
        e.falls = int(asInt(r[3]));
        e.seconds = asReal(r[4]);
        out.push_back(e);
    }
    return out;
}

// Finds the player's best run, then counts the players ahead of it. Its order, seconds and then
// id, must stay the same as board()'s or the two would disagree on ties. For a best of 61.2 as run
// 5, a rival with 60.0 and 60.5 counts once and another with 61.2 as run 3 counts too, giving rank
// 3.
std::optional<int> BoardStore::rankOf(std::int64_t player, int level, int flow, bool cleanOnly) {
    auto db = pool_.borrow();
    std::int64_t lv = level, fl = flow, cl = cleanOnly;
    auto best =
        db->run("SELECT r.id, r.seconds FROM runs r WHERE r.player_id = ? AND " + onBoard("r") + " ORDER BY r.seconds, r.id LIMIT 1",
                {player, lv, fl, cl});
    if (best.empty()) return std::nullopt;
    std::int64_t id = asInt(best[0][0]);
    double seconds = asReal(best[0][1]);
    // Players ahead: each has a run faster than this best, or as fast and earlier.
    auto ahead = db->run("SELECT COUNT(DISTINCT r.player_id) FROM runs r WHERE " + onBoard("r") +
                             " AND r.player_id <> ? AND (r.seconds < ? OR (r.seconds = ? AND r.id < ?))",
                         {lv, fl, cl, player, seconds, seconds, id});
    return int(asInt(ahead.at(0).at(0))) + 1;
}

}  // namespace board
