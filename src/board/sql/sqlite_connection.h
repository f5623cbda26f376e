#pragma once
// The embedded back end: one SQLite file, shared by the server's threads and by verifier
// processes on the same machine (write-ahead log; a writer waits for another's lock).

#include <filesystem>
#include <memory>

#include "board/sql/sql_connection.h"

namespace board {

std::unique_ptr<SqlConnection> openSqlite(const std::filesystem::path& file);

}  // namespace board
