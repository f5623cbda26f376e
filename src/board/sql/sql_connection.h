#pragma once
// One connection to the board's database, whichever engine keeps it. Statements are written
// once with `?` for every parameter and run with the values bound, never spliced into the
// text; a back end that numbers its parameters rewrites the marks itself.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace board {

struct Blob {
    std::vector<std::uint8_t> bytes;
};

// Null, an integer, a real number, a text or bytes.
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string, Blob>;
using SqlRow = std::vector<SqlValue>;

// What the few statements that differ between the engines need to know.
enum class SqlEngine { Sqlite, Postgres };

class SqlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    virtual SqlEngine engine() const = 0;
    // Runs one statement; the rows it gives (none for most that change the data).
    virtual std::vector<SqlRow> run(const std::string& sql, const std::vector<SqlValue>& params = {}) = 0;
    // A transaction that takes its write lock at once (SQLite's BEGIN IMMEDIATE), so two
    // connections never both read a row they then both change.
    virtual void beginWriting() = 0;
    void commit() { run("COMMIT"); }
    void rollback() { run("ROLLBACK"); }
};

// Reads of a row's columns, with the database's null as the given default.
std::int64_t asInt(const SqlValue& v, std::int64_t ifNull = 0);
double asReal(const SqlValue& v, double ifNull = 0);
std::string asText(const SqlValue& v);
std::vector<std::uint8_t> asBytes(const SqlValue& v);

// Commits when asked, else rolls back when it goes out of scope (an exception on the way).
class Transaction {
public:
    explicit Transaction(SqlConnection& c) : c_(c) { c_.beginWriting(); }
    ~Transaction() {
        if (!done_) try {
                c_.rollback();
            } catch (...) {}
    }
    void commit() {
        c_.commit();
        done_ = true;
    }
    Transaction(const Transaction&) = delete;

private:
    SqlConnection& c_;
    bool done_ = false;
};

}  // namespace board
