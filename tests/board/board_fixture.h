#pragma once
// A board server of a test's own, as a process of the board's executable on 127.0.0.1 and a
// free port, over a fresh database of either engine; and the bot's recorded ride to submit.

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "board/child_process.h"
#include "board/sql/postgres_connection.h"
#include "board/throwaway_postgres.h"
#include "replay/ride_replay.h"
#include "support/temp_folder.h"

namespace sbtest {

enum class Engine { Sqlite, Postgres };
inline void PrintTo(Engine e, std::ostream* os) { *os << (e == Engine::Sqlite ? "SQLite" : "PostgreSQL"); }

struct Response {
    int status = 0;
    nlohmann::json body;
    std::string bytes;
    std::string retryAfter;
};

class BoardFixture : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override;

    // Starts `stuntbike-board serve` on the test's database with these extra arguments.
    void startServer(std::vector<std::string> args = {});
    // `stuntbike-board verify` on the same database.
    std::unique_ptr<ChildProcess> startVerifier(std::vector<std::string> args = {});

    Response get(const std::string& path);
    Response post(const std::string& path, const std::string& body, const std::string& token = {},
                  const std::string& type = "application/octet-stream");
    // Registers a new player; its token.
    std::string registerPlayer(const std::string& key);
    // Submits replay bytes with the token; the response.
    Response submit(const std::vector<std::uint8_t>& bytes, const std::string& token);
    // The run's state once it is verified or refused (or "waiting"/"verifying" after `seconds`).
    nlohmann::json awaitDecision(std::int64_t run, double seconds = 60);

    std::string db_;  // the --db value
    std::unique_ptr<ChildProcess> server_;
    int port_ = 0;

private:
    std::unique_ptr<TempFolder> folder_;
};

// The bot's finished ride of level 2, recorded once in this process.
const app::Replay& levelTwoRide();
std::vector<std::uint8_t> bytesOf(const app::Replay& replay);

std::string engineName(const ::testing::TestParamInfo<Engine>& info);

}  // namespace sbtest
