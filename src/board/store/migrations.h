#pragma once
// The board's schema as numbered steps, each applied once, in order, in a transaction of its
// own, and noted in the migrations table: a database of an older board is brought up to date
// at start, and one of a newer board is refused rather than misread.

#include <string>

#include "board/sql/sql_connection.h"

namespace board {

// The highest step this board knows.
int latestMigration();

// Applies the steps the database lacks. Throws SqlError when it was made by a newer board.
void migrate(SqlConnection& db);

}  // namespace board
