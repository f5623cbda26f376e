#pragma once
// Another program's hold on a SQLite file, for as long as this object lives: a second
// connection in a transaction that keeps every other writer out, and with `readersToo` every
// reader as well (exclusive locking mode, as a tool that opens the file its own way may).

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace sbtest {

class HeldDatabase {
public:
    HeldDatabase(const std::filesystem::path& file, bool readersToo) {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("cannot open " + file.string());
        if (readersToo) run("PRAGMA locking_mode=EXCLUSIVE");
        run("BEGIN EXCLUSIVE");
        // A write of its own: the lock is taken now, not at the first statement that needs it.
        run("CREATE TABLE IF NOT EXISTS held_by_test (x)");
    }
    ~HeldDatabase() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    HeldDatabase(const HeldDatabase&) = delete;
    HeldDatabase& operator=(const HeldDatabase&) = delete;

private:
    void run(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db_));
    }
    sqlite3* db_ = nullptr;
};

}  // namespace sbtest
