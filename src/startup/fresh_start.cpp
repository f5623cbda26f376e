/*
 * Resets, captures and restores the process-wide values. All three operations walk the list from
 * processValues, so a value added there is covered by each of them. A captured vector holds bare
 * numbers matched by position, so the order of that list is its format.
 */
#include "startup/fresh_start.h"

#include <functional>

#include "frontend/LoadingTips.h"
#include "level/GameplayController.h"
#include "services/FirebaseInit.h"

namespace app {

namespace {

// Every process-wide value, read and written as a number, in a fixed order.
struct Value {
    std::function<std::int64_t()> read;
    std::function<void(std::int64_t)> write;
    std::int64_t fresh;
};

// Both functions hold a reference to v, so it must outlive the Value; a local variable would not
// do.
template <class T>
Value valueOf(T& v, T fresh) {
    return {[&v] { return std::int64_t(v); }, [&v](std::int64_t n) { v = T(n); }, std::int64_t(fresh)};
}

std::vector<Value> processValues() {
    std::vector<Value> values{
        valueOf(GameplayController::gameWin, false),     valueOf(GameplayController::gameover, false),
        valueOf(GameplayController::gamestarted, false), valueOf(GameplayController::gameEnd, false),
        valueOf(GameplayController::chance, 0),          valueOf(GameplayController::fromGamePlay, false),
        valueOf(GameplayController::restartAtOnce, false), valueOf(LoadingTips::shown, 0),
    };
    // The remote switches follow the fixed values and start as true.
    for (const auto& row : FirebaseInit::remoteSwitches()) values.push_back(valueOf(*row.value, true));
    return values;
}

}  // namespace

void resetProcessState() {
    for (const Value& v : processValues()) v.write(v.fresh);
}

std::vector<std::int64_t> captureProcessState() {
    std::vector<std::int64_t> out;
    for (const Value& v : processValues()) out.push_back(v.read());
    return out;
}

bool restoreProcessState(const std::vector<std::int64_t>& values) {
    std::vector<Value> all = processValues();
    // Checked before the first write, so a list of the wrong length changes nothing.
    if (values.size() != all.size()) return false;
    for (std::size_t i = 0; i < all.size(); ++i) all[i].write(values[i]);
    return true;
}

}  // namespace app
