/*
 * Works out how a finished or failed ride changes the records, and formats times for display.
 * add() reads the old record, lets the two withRide() functions compute new values without
 * touching storage, and passes both results to keep(), which the storing class supplies.
 */
#include "shared/RideRecords.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace game {

LevelRecord withRide(const LevelRecord& before, const RideResult& ride) {
    LevelRecord r = before;
    r.rides += 1;
    if (ride.end != RideEnd::Won) return r;
    r.finishes += 1;
    // A tie keeps the earlier time and its splits, so the two always come from the same ride.
    if (!r.bestSeconds || ride.seconds < *r.bestSeconds) {
        r.bestSeconds = ride.seconds;
        r.bestSplits = ride.splits;
    }
    r.fewestFalls = r.fewestFalls ? std::min(*r.fewestFalls, ride.falls) : ride.falls;
    r.bestMedal = std::max(r.bestMedal, ride.medal);
    return r;
}

PlayerTotals withRide(const PlayerTotals& before, const RideResult& ride) {
    PlayerTotals t = before;
    // Time, falls and flips count however the ride ended; a negative time adds nothing.
    t.secondsRidden += std::max(0.0, ride.seconds);
    t.falls += ride.falls;
    t.flips += ride.flips;
    return t;
}

std::string rideTimeText(double seconds) {
    // Rounded once, before splitting: 59.996 becomes 6000 hundredths and shows as 1:00.00, so
    // seconds never read 60.
    const long long hundredths = std::llround(std::max(0.0, seconds) * 100.0);
    return fmt::format("{}:{:02}.{:02}", hundredths / 6000, (hundredths / 100) % 60, hundredths % 100);
}

std::string timeDifferenceText(double seconds) {
    const long long hundredths = std::llround(std::abs(seconds) * 100.0);
    // A difference of -0.004 rounds to zero and shows as +0.00, not -0.00.
    return fmt::format("{}{}.{:02}", seconds < 0 && hundredths > 0 ? "-" : "+", hundredths / 100, hundredths % 100);
}

Medal RideRecords::bestMedal(int lvl) const {
    Medal best = Medal::None;
    for (int bike : bikesRidden(lvl)) best = std::max(best, level(lvl, bike).bestMedal);
    return best;
}

RecordChange RideRecords::add(const RideResult& ride) {
    RecordChange change;
    change.before = level(ride.level, ride.bike);
    change.after = withRide(change.before, ride);
    if (ride.end == RideEnd::Won && change.after.bestSeconds != change.before.bestSeconds) {
        change.newBest = true;
        // A first finish is a new best with nothing to compare, so `gain` keeps its default.
        if (change.before.bestSeconds) change.gain = *change.before.bestSeconds - ride.seconds;
    }
    keep(ride.level, ride.bike, change.after, withRide(totals(), ride));
    return change;
}

LevelRecord MemoryRideRecords::level(int lvl, int bike) const {
    auto it = levels_.find({lvl, bike});
    // An unknown pair yields a blank record without storing it, so asking does not make
    // bikesRidden() list that bike.
    return it == levels_.end() ? LevelRecord{} : it->second;
}

std::vector<int> MemoryRideRecords::bikesRidden(int lvl) const {
    std::vector<int> out;
    for (const auto& [key, record] : levels_)
        if (key.first == lvl) out.push_back(key.second);
    return out;
}

void MemoryRideRecords::keep(int lvl, int bike, const LevelRecord& record, const PlayerTotals& totals) {
    put(lvl, bike, record);
    putTotals(totals);
}

}  // namespace game
