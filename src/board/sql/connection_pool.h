#pragma once
// The connections of one process to its database, each used by one thread at a time: a
// request or a worker borrows one for what it does and gives it back.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "board/sql/sql_connection.h"

namespace board {

// Which database a --db value names: "sqlite:FILE" or "postgresql://..." (also "postgres://").
struct DatabaseAddress {
    SqlEngine engine = SqlEngine::Sqlite;
    std::string target;   // the file, or libpq's connection address
    std::string problem;  // empty when the value names a database
};
DatabaseAddress parseDatabaseAddress(const std::string& value);

class ConnectionPool {
public:
    ConnectionPool(DatabaseAddress address, int most);

    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> c) : pool_(&pool), c_(std::move(c)) {}
        Lease(Lease&& other) noexcept = default;
        ~Lease();
        SqlConnection& operator*() { return *c_; }
        SqlConnection* operator->() { return c_.get(); }

    private:
        ConnectionPool* pool_;
        std::unique_ptr<SqlConnection> c_;
    };
    // Waits while every connection is out and the pool is full.
    Lease borrow();
    SqlEngine engine() const { return address_.engine; }

private:
    std::unique_ptr<SqlConnection> open() const;
    DatabaseAddress address_;
    int most_;
    int open_ = 0;
    std::vector<std::unique_ptr<SqlConnection>> idle_;
    std::mutex mutex_;
    std::condition_variable returned_;
};

}  // namespace board
