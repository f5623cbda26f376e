/*
 * Runs the board's statements on a PostgreSQL server through libpq. Each call numbers the
 * parameter marks, sends the values apart from the text, and converts every result cell by its
 * column's type. An object owns one server connection from constructor to destructor, and errors
 * from libpq are thrown as SqlError.
 */
#include "board/sql/postgres_connection.h"

#include <libpq-fe.h>

#include <fmt/format.h>

namespace board {

// "a = ? AND b = '?' AND c = ?" becomes "a = $1 AND b = '?' AND c = $2", so the numbers follow the
// order of the params vector.
std::string numberedParameters(const std::string& sql) {
    std::string out;
    int n = 0;
    bool quoted = false;
    for (char c : sql) {
        // A doubled quote inside a text flips the flag twice, so 'it''s ?' still counts as quoted
        // to its end.
        if (c == '\'') quoted = !quoted;
        if (c == '?' && !quoted)
            out += fmt::format("${}", ++n);
        else
            out += c;
    }
    return out;
}

namespace {

// Type numbers of PostgreSQL's built-in types (pg_type.oid), which never change.
constexpr Oid kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kFloat4 = 700, kFloat8 = 701, kNumeric = 1700, kBool = 16;

class PostgresConnection : public SqlConnection {
public:
    explicit PostgresConnection(const std::string& address) : conn_(PQconnectdb(address.c_str())) {
        // libpq returns null only when memory runs out; a refused connection still gives an
        // object, which holds the reason and has to be freed.
        if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
            // Copied before PQfinish, which frees the message. The freeing is done here because a
            // constructor that throws never reaches its destructor.
            std::string why = conn_ ? PQerrorMessage(conn_) : "out of memory";
            PQfinish(conn_);
            // The address may hold a password: it is never repeated in a message.
            throw SqlError("cannot connect to the PostgreSQL database: " + why);
        }
        // Keeps the server from sending notices, such as the one for CREATE TABLE IF NOT EXISTS on
        // an existing table, which libpq prints to stderr by default.
        run("SET client_min_messages = warning", {});
    }
    ~PostgresConnection() override { PQfinish(conn_); }

    SqlEngine engine() const override { return SqlEngine::Postgres; }

    std::vector<SqlRow> run(const std::string& sql, const std::vector<SqlValue>& params) override {
        // texts owns the characters that values points to. It gets its full size at once, since
        // growing it later could move the strings and leave those pointers dangling.
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size());
        std::vector<int> lengths(params.size()), formats(params.size());
        for (std::size_t i = 0; i < params.size(); ++i) {
            const SqlValue& v = params[i];
            if (std::holds_alternative<std::monostate>(v)) continue;  // a null pointer is SQL's null
            if (auto* b = std::get_if<Blob>(&v)) {
                values[i] = reinterpret_cast<const char*>(b->bytes.data());
                lengths[i] = int(b->bytes.size());
                // Format 1 is libpq's binary form, sent by length without escaping. The other
                // values keep format 0, text that ends at its zero byte.
                formats[i] = 1;
                continue;
            }
            if (auto* n = std::get_if<std::int64_t>(&v))
                texts[i] = std::to_string(*n);
            else if (auto* d = std::get_if<double>(&v))
                texts[i] = fmt::format("{:.17g}", *d);
            else
                texts[i] = std::get<std::string>(v);
            values[i] = texts[i].c_str();
        }
        std::string numbered = numberedParameters(sql);
        // The null type list lets the server infer each parameter's type from the statement. The
        // final 0 asks for results as text, which value() relies on when it parses them.
        std::unique_ptr<PGresult, void (*)(PGresult*)> res(
            PQexecParams(conn_, numbered.c_str(), int(params.size()), nullptr, values.data(), lengths.data(), formats.data(), 0), PQclear);
        ExecStatusType status = res ? PQresultStatus(res.get()) : PGRES_FATAL_ERROR;
        // A statement without rows ends as COMMAND_OK with no tuples, so the loop below leaves the
        // result empty.
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            throw SqlError(fmt::format("PostgreSQL: {} in: {}", PQerrorMessage(conn_), sql));
        std::vector<SqlRow> rows;
        int columns = PQnfields(res.get());
        for (int r = 0; r < PQntuples(res.get()); ++r) {
            SqlRow row;
            for (int c = 0; c < columns; ++c) row.push_back(value(res.get(), r, c));
            rows.push_back(std::move(row));
        }
        return rows;
    }

    void beginWriting() override { run("BEGIN", {}); }

private:
    static SqlValue value(PGresult* res, int r, int c) {
        // Must come first: libpq gives an empty string for a null, which stoll and stod would
        // throw on.
        if (PQgetisnull(res, r, c)) return std::monostate{};
        const char* text = PQgetvalue(res, r, c);
        switch (PQftype(res, c)) {
            case kInt2:
            case kInt4:
            case kInt8:
                return std::int64_t(std::stoll(text));
            case kBool:
                // The server writes booleans as "t" or "f"; they become 1 or 0, as SqlValue has no
                // boolean.
                return std::int64_t(text[0] == 't');
            case kFloat4:
            case kFloat8:
            // PostgreSQL's SUM over int8 is numeric, so such a total arrives as a double and asInt
            // turns it back into an integer.
            case kNumeric:
                return std::stod(text);
            case kBytea: {
                std::size_t n = 0;
                // Decodes the text form of bytea into memory libpq allocates, which is copied into
                // the Blob and released with PQfreemem.
                unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &n);
                if (!raw) throw SqlError("PostgreSQL: out of memory reading bytes");
                Blob b{{raw, raw + n}};
                PQfreemem(raw);
                return b;
            }
            default:
                return std::string(text, std::size_t(PQgetlength(res, r, c)));
        }
    }
    PGconn* conn_;
};

}  // namespace

std::unique_ptr<SqlConnection> openPostgres(const std::string& address) { return std::make_unique<PostgresConnection>(address); }

}  // namespace board
