#pragma once
// What the game remembers of the rides: per level and bike the best finish time (with the
// time at each checkpoint of that run), the fewest falls of a finished ride, the best medal,
// and how many rides and finishes; per player the time ridden, the falls and the flips.
//
// The records sit beside the saved game, never under its keys: the desktop keeps them in
// tables of their own in the preference store's database (SqliteRideRecords), tests and
// throw-away runs in memory (MemoryRideRecords). A run reaches its store as the world's
// service `game::RideRecords` (absent: nothing is kept).

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shared/Medals.h"

namespace game {

enum class RideEnd { Won, Lost, Quit };

// One ride as it ended. Times are game seconds from the start of the ride.
struct RideResult {
    int level = 0, bike = 0;
    RideEnd end = RideEnd::Quit;
    double seconds = 0;
    int falls = 0, flips = 0;
    std::vector<double> splits;  // the time at each checkpoint passed, in order
    Medal medal = Medal::None;
};

struct LevelRecord {
    int rides = 0, finishes = 0;
    std::optional<double> bestSeconds;
    std::optional<int> fewestFalls;  // of the finished rides
    std::vector<double> bestSplits;  // the checkpoint times of the best run
    Medal bestMedal = Medal::None;
    friend bool operator==(const LevelRecord&, const LevelRecord&) = default;
};

struct PlayerTotals {
    double secondsRidden = 0;
    int falls = 0, flips = 0;
    friend bool operator==(const PlayerTotals&, const PlayerTotals&) = default;
};

// The record a ride leaves: `before` with the ride counted in.
LevelRecord withRide(const LevelRecord& before, const RideResult& ride);
PlayerTotals withRide(const PlayerTotals& before, const RideResult& ride);

// A ride time as the game shows it: "1:23.45" (minutes, seconds, hundredths).
std::string rideTimeText(double seconds);
// A difference between two ride times: "+0.84", "-1.20" (the sign always shown).
std::string timeDifferenceText(double seconds);

// What a ride changed, for the result panel.
struct RecordChange {
    LevelRecord before, after;
    bool newBest = false;
    double gain = 0;  // seconds faster than the best before (0 for a first finish)
};

class RideRecords {
public:
    virtual ~RideRecords() = default;
    virtual LevelRecord level(int level, int bike) const = 0;
    virtual PlayerTotals totals() const = 0;
    // The best medal the level was won with, on any bike.
    Medal bestMedal(int level) const;
    // Counts a ride in: its level and bike's record and the player's totals, kept together
    // (committed before it returns).
    RecordChange add(const RideResult& ride);

protected:
    virtual std::vector<int> bikesRidden(int level) const = 0;
    virtual void keep(int level, int bike, const LevelRecord& record, const PlayerTotals& totals) = 0;
};

class MemoryRideRecords final : public RideRecords {
public:
    LevelRecord level(int level, int bike) const override;
    PlayerTotals totals() const override { return totals_; }
    std::vector<int> bikesRidden(int level) const override;
    void keep(int level, int bike, const LevelRecord& record, const PlayerTotals& totals) override;
    void put(int level, int bike, const LevelRecord& record) { levels_[{level, bike}] = record; }
    void putTotals(const PlayerTotals& totals) { totals_ = totals; }

private:
    std::map<std::pair<int, int>, LevelRecord> levels_;
    PlayerTotals totals_;
};

// Tables ride_records, ride_splits and rider_totals in the given database file (the preference
// store's), read once at opening. A file that cannot be used is said once in the log; the
// records then last the run.
class SqliteRideRecords final : public RideRecords {
public:
    explicit SqliteRideRecords(const std::filesystem::path& database);
    ~SqliteRideRecords() override;
    LevelRecord level(int level, int bike) const override;
    PlayerTotals totals() const override;

protected:
    std::vector<int> bikesRidden(int level) const override;
    void keep(int level, int bike, const LevelRecord& record, const PlayerTotals& totals) override;

private:
    struct Db;
    std::unique_ptr<Db> db_;
    MemoryRideRecords held_;  // what the tables hold, and what could not be written
};

}  // namespace game
