/*
 * Holds the riding keys as SDL scancodes by action and slot, with 0 for an empty slot, and keeps
 * them in an SQLite table by action name and key name. KeyBindingStore opens the database anew for
 * each load, save or reset, and Db closes it when the call returns. Without a database path,
 * load() gives the defaults, while save() and reset() report success and store nothing.
 */
#include "desktop/input/key_bindings.h"

#include <memory>

#include <SDL2/SDL_scancode.h>
#include <SDL2/SDL_keyboard.h>
#include <sqlite3.h>

#include "platform/core/log.h"

namespace app {

namespace {

// Run at each open, hence IF NOT EXISTS. The primary key allows one row per action and slot.
constexpr const char* kTable =
    "CREATE TABLE IF NOT EXISTS key_bindings ("
    " action TEXT NOT NULL, slot INTEGER NOT NULL, key TEXT NOT NULL, PRIMARY KEY (action, slot))";

struct Db {
    sqlite3* handle = nullptr;
    // sqlite3_open_v2 can leave a handle even when it fails, and that one must be closed too;
    // hence the test of the pointer, not of the result.
    ~Db() {
        if (handle) sqlite3_close(handle);
    }
};

// The database with the table in it, or null (logged).
std::unique_ptr<Db> open(const std::filesystem::path& file) {
    auto db = std::make_unique<Db>();
    // The timeout lets SQLite wait up to 2 seconds for another connection's lock. It is set before
    // the table statement so that this one waits as well.
    if (sqlite3_open_v2(file.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        sqlite3_busy_timeout(db->handle, 2000) != SQLITE_OK || sqlite3_exec(db->handle, kTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        sb::Log::error("Key bindings: cannot use " + file.string() + ": " + (db->handle ? sqlite3_errmsg(db->handle) : "no memory"));
        return nullptr;
    }
    return db;
}

bool exec(Db& db, const char* sql) { return sqlite3_exec(db.handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

}  // namespace

// save() stores these names and load() matches them, so renaming one orphans the rows kept under
// the old name and the action returns to its defaults.
const char* ridingActionName(RidingAction a) {
    switch (a) {
        case RidingAction::Throttle: return "throttle";
        case RidingAction::Brake: return "brake";
        case RidingAction::LeanBack: return "lean-back";
        case RidingAction::LeanForward: return "lean-forward";
        case RidingAction::Boost: return "boost";
    }
    return "";
}

const char* ridingActionTitle(RidingAction a) {
    switch (a) {
        case RidingAction::Throttle: return "Throttle";
        case RidingAction::Brake: return "Brake";
        case RidingAction::LeanBack: return "Lean back";
        case RidingAction::LeanForward: return "Lean forward";
        case RidingAction::Boost: return "Boost";
    }
    return "";
}

KeyBindings KeyBindings::defaults() {
    KeyBindings b;
    // The rows must stand in the order of the RidingAction values, which index `keys`.
    b.keys = {{{SDL_SCANCODE_UP, SDL_SCANCODE_W},
               {SDL_SCANCODE_DOWN, SDL_SCANCODE_S},
               {SDL_SCANCODE_LEFT, SDL_SCANCODE_A},
               {SDL_SCANCODE_RIGHT, SDL_SCANCODE_D},
               {SDL_SCANCODE_SPACE, 0}}};
    return b;
}

// Takes the key from wherever it is bound before assigning it, so it serves one slot at a time.
// From the defaults, binding W to Brake's slot 0 empties Throttle's slot 1 and replaces Down.
// `slot` must lie within 0 to kKeysPerAction - 1.
void KeyBindings::bind(RidingAction a, int slot, int scancode) {
    // A scancode of 0 just clears the slot; there is no key to take away.
    if (scancode > 0)
        for (auto& action : keys)
            for (int& k : action)
                if (k == scancode) k = 0;
    keys[static_cast<int>(a)][slot] = scancode;
}

std::string keyName(int scancode) {
    if (scancode <= 0) return "";
    return SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
}

// Reverses keyName(): an empty name, or one SDL does not know, becomes 0.
int keyFromName(const std::string& name) {
    if (name.empty()) return 0;
    SDL_Scancode s = SDL_GetScancodeFromName(name.c_str());
    return s == SDL_SCANCODE_UNKNOWN ? 0 : static_cast<int>(s);
}

KeyBindingStore::KeyBindingStore(std::optional<std::filesystem::path> database) : database_(std::move(database)) {}

KeyBindings KeyBindingStore::load() const {
    // Starting from the defaults gives the early returns below a complete set of keys.
    KeyBindings out = KeyBindings::defaults();
    if (!database_) return out;
    auto db = open(*database_);
    if (!db) return out;
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db->handle, "SELECT action, slot, key FROM key_bindings", -1, &rows, nullptr) != SQLITE_OK) return out;
    // An action the table holds gets exactly its kept keys; the others keep their defaults.
    std::array<bool, kRidingActions> cleared{};
    while (sqlite3_step(rows) == SQLITE_ROW) {
        std::string action = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        int slot = sqlite3_column_int(rows, 1);
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 2));
        for (int a = 0; a < kRidingActions; ++a) {
            if (action != ridingActionName(static_cast<RidingAction>(a)) || slot < 0 || slot >= kKeysPerAction) continue;
            // Emptied at the first row of an action only, or a later row would erase the slot read
            // before it. A lone row for boost in slot 1 thus leaves slot 0 empty instead of Space.
            if (!cleared[a]) out.keys[a] = {}, cleared[a] = true;
            out.keys[a][slot] = keyFromName(key);
        }
    }
    sqlite3_finalize(rows);
    return out;
}

// Replaces the whole table in one transaction, so a failure midway leaves the former rows in
// place.
bool KeyBindingStore::save(const KeyBindings& bindings) const {
    if (!database_) return true;
    auto db = open(*database_);
    // IMMEDIATE takes the write lock now, so a conflict with another writer shows before anything
    // is deleted.
    if (!db || !exec(*db, "BEGIN IMMEDIATE")) return false;
    bool ok = exec(*db, "DELETE FROM key_bindings");
    sqlite3_stmt* put = nullptr;
    ok = ok && sqlite3_prepare_v2(db->handle, "INSERT INTO key_bindings (action, slot, key) VALUES (?, ?, ?)", -1, &put, nullptr) == SQLITE_OK;
    for (int a = 0; ok && a < kRidingActions; ++a)
        for (int slot = 0; ok && slot < kKeysPerAction; ++slot) {
            // An empty slot is stored as an empty name, not skipped: an action without rows would
            // get its defaults back from load().
            std::string key = keyName(bindings.keys[a][slot]);
            sqlite3_bind_text(put, 1, ridingActionName(static_cast<RidingAction>(a)), -1, SQLITE_STATIC);
            sqlite3_bind_int(put, 2, slot);
            // `key` ends with this pass of the loop, so SQLite is told to copy it; the action name
            // is a literal and needs no copy.
            sqlite3_bind_text(put, 3, key.c_str(), -1, SQLITE_TRANSIENT);
            // The reset readies the statement for the next row's values.
            ok = sqlite3_step(put) == SQLITE_DONE && sqlite3_reset(put) == SQLITE_OK;
        }
    // Done before COMMIT or ROLLBACK so that no statement is pending; after a failed prepare `put`
    // is null, which finalize accepts.
    sqlite3_finalize(put);
    ok = ok && exec(*db, "COMMIT");
    if (!ok) {
        // The message is read first, because the ROLLBACK would replace it.
        sb::Log::error(std::string("Key bindings: cannot keep them: ") + sqlite3_errmsg(db->handle));
        exec(*db, "ROLLBACK");
    }
    return ok;
}

bool KeyBindingStore::reset() const {
    if (!database_) return true;
    auto db = open(*database_);
    // With no rows left, load() returns the defaults.
    return db && exec(*db, "DELETE FROM key_bindings");
}

}  // namespace app
