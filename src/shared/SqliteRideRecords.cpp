/*
 * Keeps ride records in an SQLite file with a full copy in memory. The constructor opens the file,
 * creates its tables and loads them into held_; from then on every read is answered from held_,
 * and the file is only written. Each keep updates held_ first, then writes the record, its splits
 * and the totals in one transaction. A null handle marks a database that could not be used, and
 * keep then stops after the memory step.
 */
#include <sqlite3.h>

#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

#include "platform/core/expect.h"
#include "platform/core/log.h"
#include "shared/RideRecords.h"

namespace game {

namespace {

// Times are kept as whole milliseconds: a best time reads back exactly as it was shown.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS ride_records ("
    "  level INTEGER NOT NULL, bike INTEGER NOT NULL,"
    "  rides INTEGER NOT NULL, finishes INTEGER NOT NULL,"
    "  best_ms INTEGER, fewest_falls INTEGER, best_medal INTEGER NOT NULL,"
    "  PRIMARY KEY (level, bike)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS ride_splits ("
    "  level INTEGER NOT NULL, bike INTEGER NOT NULL, checkpoint INTEGER NOT NULL, ms INTEGER NOT NULL,"
    "  PRIMARY KEY (level, bike, checkpoint)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS rider_totals ("
    "  id INTEGER PRIMARY KEY CHECK (id = 1), ms_ridden INTEGER NOT NULL, falls INTEGER NOT NULL,"
    "  flips INTEGER NOT NULL)";

// Rounds to the nearest millisecond instead of cutting, so a product that falls just under a whole
// number does not lose one: 83.4567 s is stored as 83457 and read back as 83.457.
long long toMs(double seconds) { return std::llround(seconds * 1000.0); }
double toSeconds(long long ms) { return static_cast<double>(ms) / 1000.0; }

// A number outside the enum's range reads as no medal. The bound relies on Platinum being the
// highest value: a medal added above it would load as None until the bound is moved.
Medal medalFromColumn(int v) { return v >= 0 && v <= static_cast<int>(Medal::Platinum) ? static_cast<Medal>(v) : Medal::None; }

// A prepared statement, finalized when it goes.
struct Statement {
    sqlite3_stmt* s = nullptr;
    // When this throws, the destructor does not run, but nothing leaks: SQLite leaves the
    // statement null if preparing it fails.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(s); }
    // Parameters count from 1 here, while the columns read by column() and null() count from 0.
    Statement& bind(int at, long long v) {
        sqlite3_bind_int64(s, at, v);
        return *this;
    }
    Statement& bindOrNull(int at, std::optional<long long> v) {
        if (v)
            sqlite3_bind_int64(s, at, *v);
        else
            sqlite3_bind_null(s, at);
        return *this;
    }
    bool row() { return sqlite3_step(s) == SQLITE_ROW; }
    // For statements that return no rows. The reset and the cleared bindings let one prepared
    // statement be bound and run again, as the split loop in keep does.
    void run(sqlite3* db) {
        if (sqlite3_step(s) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    long long column(int at) const { return sqlite3_column_int64(s, at); }
    bool null(int at) const { return sqlite3_column_type(s, at) == SQLITE_NULL; }
};

// SQLite allocates the error text, so it is copied into msg and freed before the throw.
void exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : sqlite3_errmsg(db);
        sqlite3_free(err);
        throw std::runtime_error(msg);
    }
}

}  // namespace

struct SqliteRideRecords::Db {
    sqlite3* handle = nullptr;
    ~Db() {
        if (handle) sqlite3_close(handle);
    }
};

SqliteRideRecords::SqliteRideRecords(const std::filesystem::path& database) : db_(std::make_unique<Db>()) {
    try {
        // SQLite usually hands back a handle even when opening fails, and it carries the error
        // text and must still be closed. It is null only when memory ran out.
        if (sqlite3_open_v2(database.c_str(), &db_->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            throw std::runtime_error(db_->handle ? sqlite3_errmsg(db_->handle) : "no memory");
        // Waits up to 2000 ms for another connection's lock on this file before giving up. It is
        // set before the first statements, so they wait too.
        sqlite3_busy_timeout(db_->handle, 2000);
        exec(db_->handle, "PRAGMA journal_mode=WAL");
        exec(db_->handle, "PRAGMA synchronous=NORMAL");  // with WAL: a committed write survives a killed process
        exec(db_->handle, kSchema);

        Statement records(db_->handle, "SELECT level, bike, rides, finishes, best_ms, fewest_falls, best_medal FROM ride_records");
        while (records.row()) {
            LevelRecord r;
            r.rides = static_cast<int>(records.column(2));
            r.finishes = static_cast<int>(records.column(3));
            // NULL means that no best time exists yet, which differs from a stored 0; the optional
            // then stays empty.
            if (!records.null(4)) r.bestSeconds = toSeconds(records.column(4));
            if (!records.null(5)) r.fewestFalls = static_cast<int>(records.column(5));
            r.bestMedal = medalFromColumn(static_cast<int>(records.column(6)));
            held_.put(static_cast<int>(records.column(0)), static_cast<int>(records.column(1)), r);
        }
        // Runs after the records are in held_, because each split is added to a record fetched
        // from there; loading the records later would overwrite the splits.
        Statement splits(db_->handle, "SELECT level, bike, checkpoint, ms FROM ride_splits ORDER BY level, bike, checkpoint");
        while (splits.row()) {
            const int l = static_cast<int>(splits.column(0)), b = static_cast<int>(splits.column(1));
            LevelRecord r = held_.level(l, b);
            // Accepts a split only if its checkpoint number is the next free position, which the
            // ORDER BY makes possible. With rows 0, 1 and 3, the first two are taken and 3 is
            // dropped, since the list then holds two entries.
            if (splits.column(2) == static_cast<long long>(r.bestSplits.size())) r.bestSplits.push_back(toSeconds(splits.column(3)));
            held_.put(l, b, r);
        }
        PlayerTotals totals;
        Statement sums(db_->handle, "SELECT ms_ridden, falls, flips FROM rider_totals WHERE id = 1");
        // A new database has no totals row, and the totals then stay at zero.
        if (sums.row()) totals = {toSeconds(sums.column(0)), static_cast<int>(sums.column(1)), static_cast<int>(sums.column(2))};
        held_.putTotals(totals);
    } catch (const std::exception& e) {
        sb::Log::error(fmt::format("Ride records: cannot use {} ({}); records of this run will not be kept", database.string(), e.what()));
        // Leaving the try block has already finalized its statements, which sqlite3_close
        // requires. Clearing the handle keeps ~Db from closing it a second time.
        if (db_->handle) sqlite3_close(db_->handle);
        db_->handle = nullptr;
    }
}

SqliteRideRecords::~SqliteRideRecords() = default;

LevelRecord SqliteRideRecords::level(int lvl, int bike) const { return held_.level(lvl, bike); }
PlayerTotals SqliteRideRecords::totals() const { return held_.totals(); }
std::vector<int> SqliteRideRecords::bikesRidden(int lvl) const { return held_.bikesRidden(lvl); }

void SqliteRideRecords::keep(int lvl, int bike, const LevelRecord& record, const PlayerTotals& totals) {
    SB_EXPECT_MAIN_THREAD("RideRecords::add");
    // Memory comes first, so the ride counts for this run even if the write below fails.
    held_.keep(lvl, bike, record, totals);
    if (!db_->handle) return;
    sqlite3* db = db_->handle;
    try {
        // IMMEDIATE takes the write lock at once, so any wait for another writer happens here and
        // not midway through the changes.
        exec(db, "BEGIN IMMEDIATE");
        // An existing row is overwritten with the given values, not added to: the record passed in
        // must already be the full new state.
        Statement put(db,
                      "INSERT INTO ride_records (level, bike, rides, finishes, best_ms, fewest_falls, best_medal) "
                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT (level, bike) DO UPDATE SET "
                      "rides = excluded.rides, finishes = excluded.finishes, best_ms = excluded.best_ms, "
                      "fewest_falls = excluded.fewest_falls, best_medal = excluded.best_medal");
        std::optional<long long> best, fewest;
        if (record.bestSeconds) best = toMs(*record.bestSeconds);
        if (record.fewestFalls) fewest = *record.fewestFalls;
        put.bind(1, lvl)
            .bind(2, bike)
            .bind(3, record.rides)
            .bind(4, record.finishes)
            .bindOrNull(5, best)
            .bindOrNull(6, fewest)
            .bind(7, static_cast<int>(record.bestMedal))
            .run(db);
        // The old splits go first, or the inserts would collide with their keys. It also clears
        // leftovers: if the old run had five splits and the new one three, rows 3 and 4 would
        // otherwise remain.
        Statement clear(db, "DELETE FROM ride_splits WHERE level = ?1 AND bike = ?2");
        clear.bind(1, lvl).bind(2, bike).run(db);
        Statement split(db, "INSERT INTO ride_splits (level, bike, checkpoint, ms) VALUES (?1, ?2, ?3, ?4)");
        for (std::size_t k = 0; k < record.bestSplits.size(); ++k)
            split.bind(1, lvl).bind(2, bike).bind(3, static_cast<long long>(k)).bind(4, toMs(record.bestSplits[k])).run(db);
        Statement sums(db,
                       "INSERT INTO rider_totals (id, ms_ridden, falls, flips) VALUES (1, ?1, ?2, ?3) ON CONFLICT (id) "
                       "DO UPDATE SET ms_ridden = excluded.ms_ridden, falls = excluded.falls, flips = excluded.flips");
        sums.bind(1, toMs(totals.secondsRidden)).bind(2, totals.falls).bind(3, totals.flips).run(db);
        exec(db, "COMMIT");
    } catch (const std::exception& e) {
        // The message numbers levels from 1, so lvl 0 is reported as level 1.
        sb::Log::error(
            fmt::format("Ride records: could not keep the ride on level {} ({}); it counts for this run only", lvl + 1, e.what()));
        // The result is ignored because there is nothing to roll back when BEGIN itself failed.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

}  // namespace game
