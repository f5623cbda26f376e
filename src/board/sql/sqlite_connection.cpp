/*
 * Runs the board's statements on an SQLite file. Each call prepares one statement, binds its
 * values, steps it to the end and finalizes it, with the rows gathered in memory. bind and column
 * translate between SqlValue and SQLite's storage classes, and failures to open, prepare or step
 * are thrown as SqlError.
 */
#include "board/sql/sqlite_connection.h"

#include <sqlite3.h>

#include <fmt/format.h>

namespace board {

namespace {

class SqliteConnection : public SqlConnection {
public:
    explicit SqliteConnection(const std::filesystem::path& file) {
        // Creates the file if it is missing. NOMUTEX turns off SQLite's own locking of the
        // connection, so two threads must not use it at once; a pool lease keeps it to one
        // borrower.
        int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            // A failed open usually still leaves a handle with the message, which is copied before
            // the handle is closed; with no handle the code alone gives the text.
            std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            sqlite3_close(db_);
            throw SqlError(fmt::format("cannot open the database {}: {}", file.string(), why));
        }
        // A statement that meets another connection's lock retries for up to 10 seconds before it
        // fails as busy.
        sqlite3_busy_timeout(db_, 10000);
        // Write-ahead logging lets readers go on while one connection writes. The file remembers
        // this mode, but the two settings below last only for the connection and are needed at
        // each open.
        run("PRAGMA journal_mode=WAL", {});
        run("PRAGMA foreign_keys=ON", {});
        run("PRAGMA synchronous=NORMAL", {});
    }
    ~SqliteConnection() override { sqlite3_close(db_); }

    SqlEngine engine() const override { return SqlEngine::Sqlite; }

    std::vector<SqlRow> run(const std::string& sql, const std::vector<SqlValue>& params) override {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &st, nullptr) != SQLITE_OK)
            throw SqlError(fmt::format("SQLite: {} in: {}", sqlite3_errmsg(db_), sql));
        // Finalizes the statement on every way out, including the throw in the loop.
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> hold(st, sqlite3_finalize);
        // SQLite counts parameters from 1, the vector from 0.
        for (std::size_t i = 0; i < params.size(); ++i) bind(st, int(i + 1), params[i]);
        std::vector<SqlRow> rows;
        for (;;) {
            int rc = sqlite3_step(st);
            // A statement that gives no rows is done at its first step, but that step is what
            // carries it out.
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) throw SqlError(fmt::format("SQLite: {} in: {}", sqlite3_errmsg(db_), sql));
            SqlRow row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) row.push_back(column(st, c));
            rows.push_back(std::move(row));
        }
        return rows;
    }

    // A second writer waits here, within the busy timeout, before it has read anything.
    void beginWriting() override { run("BEGIN IMMEDIATE", {}); }

private:
    static void bind(sqlite3_stmt* st, int at, const SqlValue& v) {
        if (auto* i = std::get_if<std::int64_t>(&v))
            sqlite3_bind_int64(st, at, *i);
        else if (auto* d = std::get_if<double>(&v))
            sqlite3_bind_double(st, at, *d);
        else if (auto* s = std::get_if<std::string>(&v))
            sqlite3_bind_text(st, at, s->data(), int(s->size()), SQLITE_TRANSIENT);
        else if (auto* b = std::get_if<Blob>(&v))
            sqlite3_bind_blob(st, at, b->bytes.data(), int(b->bytes.size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(st, at);
    }
    static SqlValue column(sqlite3_stmt* st, int c) {
        // The type is that of the value in this row, not the column's declared one, so one column
        // can give an integer in one row and a real in the next.
        switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER:
                return std::int64_t(sqlite3_column_int64(st, c));
            case SQLITE_FLOAT:
                return sqlite3_column_double(st, c);
            case SQLITE_TEXT:
                return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), std::size_t(sqlite3_column_bytes(st, c)));
            case SQLITE_BLOB: {
                auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(st, c));
                // For an empty blob SQLite gives a null pointer and length 0, which makes an empty
                // range.
                return Blob{{p, p + sqlite3_column_bytes(st, c)}};
            }
            default:
                return std::monostate{};
        }
    }
    sqlite3* db_ = nullptr;
};

}  // namespace

std::unique_ptr<SqlConnection> openSqlite(const std::filesystem::path& file) { return std::make_unique<SqliteConnection>(file); }

}  // namespace board
