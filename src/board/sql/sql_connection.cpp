/*
 * Reads a cell as the type the caller wants, whichever alternative the engine delivered, so a
 * total that comes as an integer, a real or a text gives the same number. Null takes the default
 * or comes back empty.
 */
#include "board/sql/sql_connection.h"

#include <cmath>

namespace board {

std::int64_t asInt(const SqlValue& v, std::int64_t ifNull) {
    if (auto* i = std::get_if<std::int64_t>(&v)) return *i;
    // Rounds to the nearest instead of cutting off: 41.9999 gives 42.
    if (auto* d = std::get_if<double>(&v)) return std::int64_t(std::llround(*d));
    // Text that doesn't start with a number makes stoll throw.
    if (auto* s = std::get_if<std::string>(&v)) return std::stoll(*s);
    return ifNull;
}

double asReal(const SqlValue& v, double ifNull) {
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* i = std::get_if<std::int64_t>(&v)) return double(*i);
    if (auto* s = std::get_if<std::string>(&v)) return std::stod(*s);
    return ifNull;
}

std::string asText(const SqlValue& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
    return {};
}

std::vector<std::uint8_t> asBytes(const SqlValue& v) {
    if (auto* b = std::get_if<Blob>(&v)) return b->bytes;
    if (auto* s = std::get_if<std::string>(&v)) return {s->begin(), s->end()};
    return {};
}

}  // namespace board
