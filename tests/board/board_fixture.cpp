/*
 * Gives each board test a database, a server process and HTTP helpers. SetUp picks the database
 * for the engine under test and keeps its address in db_; startServer and startVerifier pass that
 * address to processes of the board's executable, so server and verifiers meet in the same
 * database. startServer must come before any request, because it learns the port that get and post
 * connect to. Registering, submitting and awaiting a decision are all built on those two calls.
 */
#include "board/board_fixture.h"

#include <chrono>
#include <thread>

#include "board/sql/connection_pool.h"
#include "replay/bot_recording.h"

namespace sbtest {

namespace {

// One cluster for the test program's process, a fresh database of it for each test.
ThrowawayPostgres& cluster() {
    // Built at the first call, which only PostgreSQL tests reach, so a run of SQLite tests alone
    // starts no cluster.
    static ThrowawayPostgres pg;
    return pg;
}

}  // namespace

std::string engineName(const ::testing::TestParamInfo<Engine>& info) { return info.param == Engine::Sqlite ? "Sqlite" : "Postgres"; }

const app::Replay& levelTwoRide() {
    static const app::Replay replay = [] {
        app::Options o;
        o.level = 2;
        o.seed = 5;
        app::BotRecording r = app::recordBotRide(o);
        EXPECT_EQ(r.error, "");
        EXPECT_TRUE(r.replay.end.finished);
        return r.replay;
    }();
    return replay;
}

std::vector<std::uint8_t> bytesOf(const app::Replay& replay) { return app::encodeReplay(replay); }

void BoardFixture::SetUp() {
    if (GetParam() == Engine::Sqlite) {
        folder_ = std::make_unique<TempFolder>("board");
        db_ = "sqlite:" + (folder_->path() / "board.db").string();
        return;
    }
    if (!cluster().problem().empty()) GTEST_SKIP() << "no PostgreSQL to test against: " << cluster().problem();
    static int made = 0;
    std::string name = "board_test_" + std::to_string(++made);
    auto admin = board::openPostgres(cluster().address("postgres"));
    admin->run("CREATE DATABASE " + name, {});  // a name made here, not outside input
    db_ = cluster().address(name);
}

void BoardFixture::startServer(std::vector<std::string> args) {
    // Port 0 lets the system pick a free port, so the number has to be read back from the line the
    // server prints.
    std::vector<std::string> all = {STUNTBIKE_BOARD_BINARY, "serve", "--db", db_, "--host", "127.0.0.1", "--port", "0"};
    all.insert(all.end(), args.begin(), args.end());
    server_ = std::make_unique<ChildProcess>(all);
    auto line = server_->waitFor("listening on", 30);
    ASSERT_TRUE(line) << "the board did not start";
    port_ = std::stoi(line->substr(line->rfind(':') + 1));
}

std::unique_ptr<ChildProcess> BoardFixture::startVerifier(std::vector<std::string> args) {
    std::vector<std::string> all = {STUNTBIKE_BOARD_BINARY, "verify", "--db", db_};
    all.insert(all.end(), args.begin(), args.end());
    return std::make_unique<ChildProcess>(all);
}

namespace {

Response responseOf(const httplib::Result& r) {
    Response out;
    // No answer at all leaves status 0, which no HTTP reply carries, so a check of the status
    // fails.
    if (!r) return out;
    out.status = r->status;
    out.bytes = r->body;
    out.retryAfter = r->get_header_value("Retry-After");
    // With exceptions off, a malformed body becomes a discarded value instead of throwing; other
    // content types leave body null and are read from bytes.
    if (r->get_header_value("Content-Type") == "application/json") out.body = nlohmann::json::parse(r->body, nullptr, false);
    return out;
}

}  // namespace

Response BoardFixture::get(const std::string& path) {
    httplib::Client c("127.0.0.1", port_);
    return responseOf(c.Get(path.c_str()));
}

Response BoardFixture::post(const std::string& path, const std::string& body, const std::string& token, const std::string& type) {
    httplib::Client c("127.0.0.1", port_);
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    return responseOf(c.Post(path.c_str(), headers, body, type.c_str()));
}

std::string BoardFixture::registerPlayer(const std::string& key) {
    Response r = post("/api/v1/players", nlohmann::json{{"key", key}}.dump(), {}, "application/json");
    EXPECT_EQ(r.status, 201) << r.bytes;
    return r.body.value("token", "");
}

Response BoardFixture::submit(const std::vector<std::uint8_t>& bytes, const std::string& token) {
    return post("/api/v1/runs", std::string(bytes.begin(), bytes.end()), token);
}

nlohmann::json BoardFixture::awaitDecision(std::int64_t run, double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    nlohmann::json last;
    while (std::chrono::steady_clock::now() < until) {
        last = get("/api/v1/runs/" + std::to_string(run)).body;
        std::string state = last.value("state", "");
        if (state == "verified" || state == "refused") break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // When time runs out this is the last state seen, so the caller's check can show where the run
    // stood.
    return last;
}

}  // namespace sbtest
