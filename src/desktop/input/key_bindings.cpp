/*
 * Holds the riding controls in memory and moves them to and from an SQLite table. A KeyBindings
 * value has one table of keys and one of controller controls, both indexed by action and slot.
 * KeyBindingStore opens the database anew for each load, save or reset and closes it on return.
 * Codes are turned into names on the way out and back into codes on the way in. Loading starts
 * from the defaults, so a database that cannot be opened still gives usable bindings.
 */
#include "desktop/input/key_bindings.h"

#include <cctype>
#include <memory>
#include <utility>

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_scancode.h>
#include <sqlite3.h>

#include "platform/core/log.h"

namespace app {

namespace {

constexpr const char* kTable =
    "CREATE TABLE IF NOT EXISTS key_bindings ("
    " action TEXT NOT NULL, slot INTEGER NOT NULL, key TEXT NOT NULL, PRIMARY KEY (action, slot))";

// Owns the connection and closes it on every way out. Statements must be finalized earlier, as
// sqlite3_close refuses while one is open.
struct Db {
    sqlite3* handle = nullptr;
    ~Db() {
        if (handle) sqlite3_close(handle);
    }
};

// The database with the table in it, or null (logged).
std::unique_ptr<Db> open(const std::filesystem::path& file) {
    // Made before the open call because SQLite usually hands back a handle even when opening
    // fails, and that handle has to be closed too.
    auto db = std::make_unique<Db>();
    // The timeout is set before the table is created, so that step also waits up to 2 seconds for
    // another connection's lock.
    if (sqlite3_open_v2(file.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        sqlite3_busy_timeout(db->handle, 2000) != SQLITE_OK || sqlite3_exec(db->handle, kTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        sb::Log::error("Key bindings: cannot use " + file.string() + ": " + (db->handle ? sqlite3_errmsg(db->handle) : "no memory"));
        return nullptr;
    }
    return db;
}

bool exec(Db& db, const char* sql) { return sqlite3_exec(db.handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

}  // namespace

// load matches these strings against the rows, so a changed name makes the rows kept under the old
// one go unnoticed.
const char* ridingActionName(RidingAction a) {
    switch (a) {
        case RidingAction::Throttle:
            return "throttle";
        case RidingAction::Brake:
            return "brake";
        case RidingAction::LeanBack:
            return "lean-back";
        case RidingAction::LeanForward:
            return "lean-forward";
        case RidingAction::Boost:
            return "boost";
    }
    return "";
}

const char* ridingActionTitle(RidingAction a) {
    switch (a) {
        case RidingAction::Throttle:
            return "Throttle";
        case RidingAction::Brake:
            return "Brake";
        case RidingAction::LeanBack:
            return "Lean back";
        case RidingAction::LeanForward:
            return "Lean forward";
        case RidingAction::Boost:
            return "Boost";
    }
    return "";
}

KeyBindings KeyBindings::defaults() {
    KeyBindings b;
    // Rows stand in the order of RidingAction, since the enum value is the index; reordering one
    // without the other shifts the bindings.
    b.keys = {{{SDL_SCANCODE_UP, SDL_SCANCODE_W},
               {SDL_SCANCODE_DOWN, SDL_SCANCODE_S},
               {SDL_SCANCODE_LEFT, SDL_SCANCODE_A},
               {SDL_SCANCODE_RIGHT, SDL_SCANCODE_D},
               {SDL_SCANCODE_SPACE, 0}}};
    b.pad = {{{kPadRightTrigger, 0},
              {kPadLeftTrigger, 0},
              {padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT), 0},
              {padButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), 0},
              {padButton(SDL_CONTROLLER_BUTTON_A), padButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)}}};
    return b;
}

namespace {
// Clears the value everywhere before writing it, as the other order would wipe the new entry too.
// From the defaults, W bound to Brake slot 0 leaves Throttle with Up alone and Brake with W and S.
// The slot is not checked: callers pass 0 to N - 1.
template <std::size_t N>
void bindOnce(std::array<std::array<int, N>, kRidingActions>& table, RidingAction a, int slot, int value) {
    // 0 marks an empty slot, so unbinding touches no other entry.
    if (value > 0)
        for (auto& action : table)
            for (int& k : action)
                if (k == value) k = 0;
    table[static_cast<int>(a)][slot] = value;
}
}  // namespace

void KeyBindings::bind(RidingAction a, int slot, int scancode) { bindOnce(keys, a, slot, scancode); }
void KeyBindings::bindPad(RidingAction a, int slot, int control) { bindOnce(pad, a, slot, control); }

std::string keyName(int scancode) {
    if (scancode <= 0) return "";
    return SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
}

int keyFromName(const std::string& name) {
    if (name.empty()) return 0;
    SDL_Scancode s = SDL_GetScancodeFromName(name.c_str());
    return s == SDL_SCANCODE_UNKNOWN ? 0 : static_cast<int>(s);
}

std::string padName(int control) {
    if (control == kPadLeftTrigger) return SDL_GameControllerGetStringForAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    if (control == kPadRightTrigger) return SDL_GameControllerGetStringForAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    // Buttons are stored plus 1, which makes SDL_CONTROLLER_BUTTON_MAX itself the last valid
    // control.
    if (control <= 0 || control > SDL_CONTROLLER_BUTTON_MAX) return "";
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(control - 1));
    return name ? name : "";
}

int padFromName(const std::string& name) {
    if (name.empty()) return 0;
    // Triggers are axes to SDL and are tried first. Other axis names, such as a stick's, fall
    // through and end as 0 because no button has them.
    SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) return kPadLeftTrigger;
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return kPadRightTrigger;
    SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    return button == SDL_CONTROLLER_BUTTON_INVALID ? 0 : padButton(button);
}

// Looks in the fixed titles first; a control not listed there gets its SDL name in capitals.
std::string padTitle(int control) {
    static const std::pair<int, const char*> titles[] = {
        {kPadLeftTrigger, "LT"},
        {kPadRightTrigger, "RT"},
        {padButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), "LB"},
        {padButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), "RB"},
        {padButton(SDL_CONTROLLER_BUTTON_LEFTSTICK), "Left stick"},
        {padButton(SDL_CONTROLLER_BUTTON_RIGHTSTICK), "Right stick"},
        {padButton(SDL_CONTROLLER_BUTTON_DPAD_UP), "D-pad up"},
        {padButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN), "D-pad down"},
        {padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT), "D-pad left"},
        {padButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), "D-pad right"},
        {padButton(SDL_CONTROLLER_BUTTON_BACK), "Back"},
        {padButton(SDL_CONTROLLER_BUTTON_START), "Start"},
        {padButton(SDL_CONTROLLER_BUTTON_GUIDE), "Guide"},
    };
    for (auto& [c, title] : titles)
        if (c == control) return title;
    std::string name = padName(control);  // "a", "x", "paddle1": upper case reads as printed on the pad
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return name;
}

KeyBindingStore::KeyBindingStore(std::optional<std::filesystem::path> database) : database_(std::move(database)) {}

KeyBindings KeyBindingStore::load() const {
    KeyBindings out = KeyBindings::defaults();
    if (!database_) return out;
    auto db = open(*database_);
    if (!db) return out;
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db->handle, "SELECT action, slot, key FROM key_bindings", -1, &rows, nullptr) != SQLITE_OK) return out;
    // An action the table holds keys (or controller controls) of gets exactly its kept ones; the
    // others keep their defaults. The controller's are kept in the slots after the keys'.
    std::array<bool, kRidingActions> cleared{}, padCleared{};
    // Any result other than a row, an error included, ends the loop with what was read so far.
    while (sqlite3_step(rows) == SQLITE_ROW) {
        std::string action = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        int slot = sqlite3_column_int(rows, 1);
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 2));
        for (int a = 0; a < kRidingActions; ++a) {
            // A row with an unknown action matches no pass of this loop and is ignored, as is a
            // negative slot.
            if (action != ridingActionName(static_cast<RidingAction>(a)) || slot < 0) continue;
            if (slot < kKeysPerAction) {
                // The first row of an action empties both slots, so a default does not survive
                // beside a kept key; later rows only fill in theirs.
                if (!cleared[a]) out.keys[a] = {}, cleared[a] = true;
                out.keys[a][slot] = keyFromName(key);
            } else if (slot < kKeysPerAction + kPadPerAction) {
                if (!padCleared[a]) out.pad[a] = {}, padCleared[a] = true;
                // Slots 2 and 3 of the table are controller slots 0 and 1; from 4 on a row is
                // ignored.
                out.pad[a][slot - kKeysPerAction] = padFromName(key);
            }
        }
    }
    sqlite3_finalize(rows);
    return out;
}

// Replaces the whole table in one transaction, so a failure part-way leaves the earlier rows in
// place. Without a database it reports success, as there is nothing to keep.
bool KeyBindingStore::save(const KeyBindings& bindings) const {
    if (!database_) return true;
    auto db = open(*database_);
    // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here and
    // not midway.
    if (!db || !exec(*db, "BEGIN IMMEDIATE")) return false;
    bool ok = exec(*db, "DELETE FROM key_bindings");
    sqlite3_stmt* put = nullptr;
    ok = ok &&
         sqlite3_prepare_v2(db->handle, "INSERT INTO key_bindings (action, slot, key) VALUES (?, ?, ?)", -1, &put, nullptr) == SQLITE_OK;
    // Each slot gets a row, bound or not: 5 actions by 4 slots make 20. An action with its keys
    // removed thus still has rows, and load does not bring its defaults back.
    for (int a = 0; ok && a < kRidingActions; ++a)
        for (int slot = 0; ok && slot < kKeysPerAction + kPadPerAction; ++slot) {
            std::string key = slot < kKeysPerAction ? keyName(bindings.keys[a][slot]) : padName(bindings.pad[a][slot - kKeysPerAction]);
            sqlite3_bind_text(put, 1, ridingActionName(static_cast<RidingAction>(a)), -1, SQLITE_STATIC);
            sqlite3_bind_int(put, 2, slot);
            // key dies at the end of this pass, so SQLite is told to copy it; the action names are
            // string literals and need no copy.
            sqlite3_bind_text(put, 3, key.c_str(), -1, SQLITE_TRANSIENT);
            // The reset readies the statement for the next pass: SQLite refuses new bindings on
            // one that has been stepped and not reset.
            ok = sqlite3_step(put) == SQLITE_DONE && sqlite3_reset(put) == SQLITE_OK;
        }
    // Does nothing when the prepare failed or was skipped, as put is still null then.
    sqlite3_finalize(put);
    ok = ok && exec(*db, "COMMIT");
    if (!ok) {
        // The message is read before the rollback, which would replace it with its own result.
        sb::Log::error(std::string("Key bindings: cannot keep them: ") + sqlite3_errmsg(db->handle));
        exec(*db, "ROLLBACK");
    }
    return ok;
}

// A single DELETE commits by itself. The next load finds no rows and returns the defaults;
// bindings already in memory stay as they are.
bool KeyBindingStore::reset() const {
    if (!database_) return true;
    auto db = open(*database_);
    return db && exec(*db, "DELETE FROM key_bindings");
}

}  // namespace app
