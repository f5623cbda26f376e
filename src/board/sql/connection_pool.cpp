/*
 * Turns a --db value into an engine and a target, and lends out connections to it up to a limit.
 * borrow takes an idle connection or opens another, and the Lease's destructor puts it back and
 * wakes one waiter. The mutex guards idle_ and open_, where open_ counts idle and lent connections
 * together.
 */
#include "board/sql/connection_pool.h"

#include "board/sql/postgres_connection.h"
#include "board/sql/sqlite_connection.h"

namespace board {

DatabaseAddress parseDatabaseAddress(const std::string& value) {
    DatabaseAddress a;
    if (value.rfind("sqlite:", 0) == 0) {
        a.target = value.substr(7);
        if (a.target.empty()) a.problem = "--db sqlite: names no file (sqlite:board.db)";
    } else if (value.rfind("postgresql://", 0) == 0 || value.rfind("postgres://", 0) == 0) {
        a.engine = SqlEngine::Postgres;
        a.target = value;
    } else {
        a.problem = "--db takes sqlite:FILE or postgresql://user@host/database";
    }
    return a;
}

ConnectionPool::ConnectionPool(DatabaseAddress address, int most) : address_(std::move(address)), most_(std::max(1, most)) {
    // The first connection now, so a database that cannot be reached is said at start.
    idle_.push_back(open());
    open_ = 1;
}

std::unique_ptr<SqlConnection> ConnectionPool::open() const {
    return address_.engine == SqlEngine::Sqlite ? openSqlite(address_.target) : openPostgres(address_.target);
}

ConnectionPool::Lease ConnectionPool::borrow() {
    std::unique_lock lock(mutex_);
    returned_.wait(lock, [&] { return !idle_.empty() || open_ < most_; });
    if (!idle_.empty()) {
        auto c = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(c));
    }
    // The place is counted before unlocking, so other threads can't pass the limit while this one
    // connects without holding the lock. If connecting fails, the place is given back and a waiter
    // woken to try it.
    ++open_;
    lock.unlock();
    try {
        return Lease(*this, open());
    } catch (...) {
        std::lock_guard again(mutex_);
        --open_;
        returned_.notify_one();
        throw;
    }
}

ConnectionPool::Lease::~Lease() {
    // A lease that was moved from holds no connection and returns nothing.
    if (!c_) return;
    std::lock_guard lock(pool_->mutex_);
    pool_->idle_.push_back(std::move(c_));
    pool_->returned_.notify_one();
}

}  // namespace board
