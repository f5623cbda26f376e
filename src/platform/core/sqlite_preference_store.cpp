#include <sqlite3.h>

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fmt/format.h>
#include <map>
#include <stdexcept>
#include <system_error>

#include "platform/core/expect.h"
#include "platform/core/log.h"
#include "platform/core/preference_store.h"

namespace sb {

namespace {

// The upserts fill one value column and null the other, so the filled column tells the type of the
// preference. IF NOT EXISTS lets this run at each writable opening.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  int_value INTEGER,"
    "  text_value TEXT"
    ") WITHOUT ROWID";

std::string sqliteError(sqlite3* db, int rc) { return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc); }

// Why a database could not be opened, with SQLite's primary result code: only a file that is
// not a database, or one whose pages are broken, is damage; busy, locked, read-only and
// unopenable files are left alone.
struct OpenFailure : std::runtime_error {
    int code;
    OpenFailure(int rc, const std::string& what) : std::runtime_error(what), code(rc & 0xff) {}
    bool damage() const { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }
};

// A free name next to the file for keeping a damaged copy; never one that exists.
std::filesystem::path asideName(const std::filesystem::path& file) {
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    for (int n = 0;; ++n) {
        auto candidate = file;
        candidate += n == 0 ? fmt::format(".damaged-{}", stamp) : fmt::format(".damaged-{}-{}", stamp, n);
        std::error_code ec;
        if (!std::filesystem::exists(candidate, ec) || n > 1000) return candidate;
    }
}

// Whether this process may write the file (if it exists) and make files beside it: SQLite's
// write-ahead log and its index live next to the database.
bool writable(const std::filesystem::path& file) {
    // A bare file name has an empty parent path, which access() would reject, so the current
    // folder stands in for it.
    std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    bool fileThere = std::filesystem::exists(file, ec);
    return ::access(folder.c_str(), W_OK) == 0 && (!fileThere || ::access(file.c_str(), W_OK) == 0);
}

// "file:" names for SQLite's URI form, every byte outside the unreserved ones escaped.
std::string uriName(const std::filesystem::path& file, const char* query) {
    std::string out = "file:";
    for (unsigned char c : std::filesystem::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
            out += static_cast<char>(c);
        else
            out += fmt::format("%{:02X}", c);
    }
    return out + "?" + query;
}

}  // namespace

struct SqlitePreferenceStore::Db {
    sqlite3* handle = nullptr;
    sqlite3_stmt* writeInt = nullptr;
    sqlite3_stmt* writeText = nullptr;
    // Every row, read once at opening; reads never touch the disk.
    std::map<std::string, int, std::less<>> ints;
    std::map<std::string, std::string, std::less<>> texts;

    ~Db() { close(); }
    // Statements go first, because sqlite3_close refuses a connection that still has some.
    // Finalizing null does nothing and the pointers are cleared, so a second call, such as the
    // destructor's, is harmless.
    void close() {
        sqlite3_finalize(writeInt);
        sqlite3_finalize(writeText);
        writeInt = writeText = nullptr;
        if (handle) sqlite3_close(handle);
        handle = nullptr;
    }

    void exec(const char* sql) {
        char* err = nullptr;
        if (int rc = sqlite3_exec(handle, sql, nullptr, nullptr, &err); rc != SQLITE_OK) {
            std::string msg = err ? err : sqlite3_errstr(rc);
            sqlite3_free(err);
            throw OpenFailure(rc, msg);
        }
    }

    [[noreturn]] void fail() const { throw OpenFailure(sqlite3_errcode(handle), sqlite3_errmsg(handle)); }

    // Opens and checks the file; throws with the reason when it cannot be used. Read-only, it
    // reads what the file holds, and every write fails with the store's own error line.
    void open(const std::filesystem::path& file, int busyWaitMs, bool readOnly = false) {
        int rc = SQLITE_OK;
        if (!readOnly) {
            rc = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        } else {
            // A log beside the file that cannot be made there: then the file as it is.
            rc = sqlite3_open_v2(uriName(file, "mode=ro").c_str(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            if (rc == SQLITE_OK && sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
                close();
                rc = sqlite3_open_v2(uriName(file, "immutable=1").c_str(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            }
        }
        if (rc != SQLITE_OK) throw OpenFailure(rc, sqliteError(handle, rc));
        // Another program holding the file: SQLite retries for this long before giving up.
        sqlite3_busy_timeout(handle, busyWaitMs);
        // A file this process may not write opens read-only without a word: say so now.
        if (!readOnly && sqlite3_db_readonly(handle, "main") == 1) throw OpenFailure(SQLITE_READONLY, "the file is read-only");
        if (!readOnly) {
            exec("PRAGMA journal_mode=WAL");
            exec("PRAGMA synchronous=NORMAL");  // with WAL: a committed write survives a killed process
        }
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(handle, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) fail();
        std::string verdict;
        rc = sqlite3_step(check);
        if (rc == SQLITE_ROW) verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        sqlite3_finalize(check);
        if (rc != SQLITE_ROW) throw OpenFailure(rc, sqlite3_errstr(rc));
        if (verdict != "ok") throw OpenFailure(SQLITE_CORRUPT, "integrity check failed: " + verdict);
        if (!readOnly) exec(kSchema);

        sqlite3_stmt* all = nullptr;
        if (sqlite3_prepare_v2(handle, "SELECT key, int_value, text_value FROM prefs", -1, &all, nullptr) != SQLITE_OK) {
            // A read-only file the game never wrote into holds nothing for it.
            if (readOnly && !hasTable()) return;
            fail();
        }
        while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
            std::string key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
            if (sqlite3_column_type(all, 1) != SQLITE_NULL)
                ints[key] = sqlite3_column_int(all, 1);
            else if (sqlite3_column_type(all, 2) != SQLITE_NULL)
                texts[key] = reinterpret_cast<const char*>(sqlite3_column_text(all, 2));
        }
        sqlite3_finalize(all);
        if (rc != SQLITE_DONE) throw OpenFailure(rc, sqlite3_errstr(rc));

        const char* upsertInt =
            "INSERT INTO prefs(key, int_value, text_value) VALUES(?1, ?2, NULL) "
            "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL";
        const char* upsertText =
            "INSERT INTO prefs(key, int_value, text_value) VALUES(?1, NULL, ?2) "
            "ON CONFLICT(key) DO UPDATE SET int_value = NULL, text_value = excluded.text_value";
        if (sqlite3_prepare_v2(handle, upsertInt, -1, &writeInt, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(handle, upsertText, -1, &writeText, nullptr) != SQLITE_OK)
            fail();
    }

    bool hasTable() {
        sqlite3_stmt* q = nullptr;
        bool found = sqlite3_prepare_v2(handle, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1, &q, nullptr) ==
                         SQLITE_OK &&
                     sqlite3_step(q) == SQLITE_ROW;
        sqlite3_finalize(q);
        return found;
    }

    // Stores one write; says why it was not stored, or nothing when it was.
    std::string run(sqlite3_stmt* stmt, std::string_view key) {
        std::string problem;
        if (!stmt) {
            problem = "the file is read-only";
        } else {
            int rc = sqlite3_step(stmt);
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
            if (rc != SQLITE_DONE) problem = sqlite3_errstr(rc);
        }
        if (!problem.empty()) Log::error(fmt::format("Preference store could not save \"{}\": {}", key, problem));
        return problem;
    }
};

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& file, std::chrono::milliseconds busyWait)
    : file_(file), db_(std::make_unique<Db>()) {
    const int waitMs = static_cast<int>(busyWait.count());
    std::error_code ec;
    if (file.has_parent_path()) {
        if (std::string problem = dataFolderProblem(file.parent_path()); !problem.empty()) {
            Log::error(
                fmt::format("Preference store {} cannot be opened: its folder {}; progress will not be saved", file.string(), problem));
            notSaving_ = "its folder " + problem;
            return;
        }
    }
    try {
        db_->open(file, waitMs);
        return;
    } catch (const OpenFailure& e) {
        db_ = std::make_unique<Db>();  // closes the file first
        std::error_code there;
        const bool fileThere = std::filesystem::exists(file, there);
        if (fileThere && (e.code == SQLITE_READONLY || !writable(file))) {
            // Nothing is wrong with the file: it may only be read. Play with what it holds.
            notSaving_ = "the saved game is read-only";
            try {
                db_->open(file, waitMs, true);
                Log::error(
                    fmt::format("Preference store {} is read-only ({}); the game plays with what it holds, and "
                                "changes will not be saved",
                                file.string(), e.what()));
            } catch (const std::exception& again) {
                db_ = std::make_unique<Db>();
                Log::error(
                    fmt::format("Preference store {} cannot be read ({}); it was left as it is and progress will "
                                "not be saved",
                                file.string(), again.what()));
            }
            return;
        }
        if (!e.damage()) {
            // Busy, locked or not openable now: the file may be whole and another program's to
            // finish with. Leave it exactly as it is and play this run from memory.
            notSaving_ = e.code == SQLITE_BUSY || e.code == SQLITE_LOCKED ? "the saved game is in use by another program"
                                                                          : "the saved game cannot be opened";
            Log::error(
                fmt::format("Preference store {} cannot be used ({}); it was left as it is, the game plays "
                            "without saving",
                            file.string(), e.what()));
            return;
        }
        auto aside = asideName(file);
        std::filesystem::rename(file, aside, ec);
        if (ec) {
            notSaving_ = "the saved game is damaged";
            Log::error(
                fmt::format("Preference store {} is damaged ({}) and could not be moved aside ({}); it was left as "
                            "it is and progress will not be saved",
                            file.string(), e.what(), ec.message()));
            return;
        }
        for (const char* suffix : {"-wal", "-shm"}) {
            auto side = file;
            side += suffix;
            if (std::filesystem::exists(side, there)) {
                auto sideAside = aside;
                sideAside += suffix;
                std::filesystem::rename(side, sideAside, there);
            }
        }
        Log::error(fmt::format("Preference store {} is damaged ({}); kept it as {} and started with an empty store", file.string(),
                               e.what(), aside.string()));
    }
    try {
        db_->open(file, waitMs);
    } catch (const std::exception& e) {
        // Nothing on disk can be used: keep playing, in memory only, and say so.
        notSaving_ = "the saved game cannot be opened";
        Log::error(fmt::format("Preference store {} cannot be opened ({}); progress will not be saved", file.string(), e.what()));
        db_->close();
    }
}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

// A key that holds text counts as missing here and gives the default; nothing is converted.
// getString treats integers likewise.
int SqlitePreferenceStore::getInt(std::string_view key, int defaultValue) const {
    auto it = db_->ints.find(key);
    return it == db_->ints.end() ? defaultValue : it->second;
}

std::string SqlitePreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = db_->texts.find(key);
    return it == db_->texts.end() ? std::string(defaultValue) : it->second;
}

bool SqlitePreferenceStore::hasKey(std::string_view key) const {
    return db_->ints.find(key) != db_->ints.end() || db_->texts.find(key) != db_->texts.end();
}

void SqlitePreferenceStore::setInt(std::string_view key, int value) {
    SB_EXPECT_MAIN_THREAD("PreferenceStore::setInt");
    db_->texts.erase(std::string(key));
    db_->ints.insert_or_assign(std::string(key), value);
    if (!db_->handle) return;
    sqlite3_bind_text(db_->writeInt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(db_->writeInt, 2, value);
    lastWriteProblem_ = db_->run(db_->writeInt, key);
}

void SqlitePreferenceStore::setString(std::string_view key, std::string_view value) {
    SB_EXPECT_MAIN_THREAD("PreferenceStore::setString");
    db_->ints.erase(std::string(key));
    db_->texts.insert_or_assign(std::string(key), std::string(value));
    if (!db_->handle) return;
    sqlite3_bind_text(db_->writeText, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(db_->writeText, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    lastWriteProblem_ = db_->run(db_->writeText, key);
}

std::string SqlitePreferenceStore::savingProblem() const {
    if (!notSaving_.empty()) return notSaving_;
    return lastWriteProblem_.empty() ? "" : "the last change could not be saved (" + lastWriteProblem_ + ")";
}

// Returns an empty string when the folder exists or could be made, parents included; otherwise a
// phrase that completes the constructor's "its folder ..." message.
std::string dataFolderProblem(const std::filesystem::path& folder) {
    std::error_code ec;
    auto st = std::filesystem::status(folder, ec);
    if (std::filesystem::exists(st)) return std::filesystem::is_directory(st) ? "" : "is a file, not a folder";
    std::filesystem::create_directories(folder, ec);
    return ec ? "cannot be made (" + ec.message() + ")" : "";
}

std::filesystem::path defaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "stuntbike";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local" / "share" / "stuntbike";
    return std::filesystem::current_path() / "stuntbike-data";
}

}  // namespace sb
