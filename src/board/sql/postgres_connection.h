#pragma once
// The back end for more than one machine: a PostgreSQL server reached with libpq, from a
// connection address ("postgresql://user@host:port/database", or with ?host=/socket/folder).

#include <memory>
#include <string>

#include "board/sql/sql_connection.h"

namespace board {

std::unique_ptr<SqlConnection> openPostgres(const std::string& address);

// The statement with its `?` marks numbered as PostgreSQL wants them ($1, $2, ...); marks
// inside quoted text stay.
std::string numberedParameters(const std::string& sql);

}  // namespace board
