// The board server as a client and a verifier see it, over SQLite and over PostgreSQL: a real
// ride submitted, verified and ranked; forged, damaged and oversized ones refused with their
// reasons; the per-minute limits; and a verifier killed in the middle of a run, whose run
// another verifier takes once the lease runs out.
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <functional>

#include "board/board_fixture.h"

namespace {

using namespace sbtest;
using app::Replay;

class BoardServer : public BoardFixture {};

// Follows one honest ride from submission through the server's own worker to the boards, the
// player's list and the stored replay. No verifier process is started, so the one worker asked for
// has to decide the run.
TEST_P(BoardServer, ARealRideIsVerifiedRankedAndGivesItsReplay) {
    startServer({"--workers", "1"});
    std::string token = registerPlayer("player-one-0123456789");
    std::vector<std::uint8_t> bytes = bytesOf(levelTwoRide());
    Response sent = submit(bytes, token);
    ASSERT_EQ(sent.status, 202) << sent.bytes;
    std::int64_t run = sent.body["run"];

    nlohmann::json decided = awaitDecision(run);
    ASSERT_EQ(decided["state"], "verified") << decided.dump();
    EXPECT_EQ(decided["level"], 2);
    EXPECT_EQ(decided["flow"], "controller");
    // Compared as exact doubles, so the time must survive encoding, verification, storage and JSON
    // without rounding.
    EXPECT_EQ(decided["seconds"], levelTwoRide().end.seconds);
    EXPECT_EQ(decided["rank"]["any"], 1);

    Response board = get("/api/v1/boards/2/controller/any");
    ASSERT_EQ(board.status, 200);
    ASSERT_EQ(board.body["entries"].size(), 1u);
    EXPECT_EQ(board.body["entries"][0]["run"], run);
    EXPECT_EQ(board.body["entries"][0]["rank"], 1);
    EXPECT_EQ(get("/api/v1/boards/2/rider/any").body["entries"].size(), 0u);

    Response mine = get("/api/v1/players/" + std::to_string(decided["player"].get<int>()) + "/runs");
    ASSERT_EQ(mine.status, 200);
    EXPECT_EQ(mine.body["runs"].size(), 1u);
    EXPECT_EQ(mine.body["ranks"][0]["any"], 1);

    Response ghost = get("/api/v1/runs/" + std::to_string(run) + "/replay");
    ASSERT_EQ(ghost.status, 200);
    EXPECT_EQ(ghost.bytes, std::string(bytes.begin(), bytes.end()));

    // The same replay again, and the same key again, are refused.
    EXPECT_EQ(submit(bytes, token).status, 409);
    EXPECT_EQ(post("/api/v1/players", R"({"key": "player-one-0123456789"})", {}, "application/json").status, 409);
}

// Each forgery changes one thing in a copy of the real ride. Those that can be told from the bytes
// are refused at submission with 422 and get no run number; the others are queued with 202 and
// refused only when a worker rides them again.
TEST_P(BoardServer, AForgedRideIsRefusedWithItsReason) {
    startServer({"--workers", "2"});
    std::string token = registerPlayer("forger-0123456789abc");
    struct Case {
        const char* what;
        std::function<void(Replay&)> forge;
        int status;          // at submission
        std::string reason;  // at submission (422) or once ridden again (202)
    };
    const Case cases[] = {
        {"a faster finish time", [](Replay& r) { r.end.seconds -= 5; }, 202, "hashes-differ"},
        {"no throttle for two seconds",
         [](Replay& r) {
             // 120 frames at 60 a second make the two seconds, taken from the middle of the ride.
             // The recorded end is left as it was, so riding the changed inputs again gives a
             // different result from the one claimed.
             for (std::size_t i = r.frames.size() / 2; i < r.frames.size() / 2 + 120; ++i) r.frames[i].throttle = 0;
         },
         202, "hashes-differ"},
        {"a press of a button the game does not have",
         [](Replay& r) {
             r.presses.push_back({std::uint32_t(r.frames.size() / 3), "NoSuchPanel/NoSuchButton"});
         },
         202, "impossible-input"},
        {"another build kind", [](Replay& r) { r.start.buildKind = "another compiler"; }, 422, "another-version"},
        {"a level the game does not have", [](Replay& r) { r.setup.level = game::LevelIndex::ofNumber(99); }, 422, "impossible-input"},
        {"a ride that never finished", [](Replay& r) { r.end.finished = false; }, 422, "impossible-input"},
        // What the game refuses as no ride of it: clocks no game reaches where the ride joined
        // it (near 2^60 s a frame's step does not move game time), a time scale the game never
        // sets, frames far longer than the level's clock allows.
        {"clocks 2^60 s on where it joined a game",
         [](Replay& r) {
             // At 2^60 neighbouring doubles lie 256 apart, so adding 1/60 rounds back to the same
             // value.
             r.start.joined = sb::replay::SessionJoin{{std::ldexp(1.0, 60), std::ldexp(1.0, 60), 1, 0, 100}, 1.0 / 60, {}, {}};
         },
         422, "damaged"},
        {"a time scale the game never sets",
         [](Replay& r) {
             r.start.joined = sb::replay::SessionJoin{{40, 30, 0.5, 0, 100}, 1.0 / 60, {}, {}};
         },
         422, "damaged"},
        {"frames beyond the level's clock", [](Replay& r) { r.frames.resize(r.frames.size() + 60 * 800, r.frames.back()); }, 422,
         "damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Replay forged = levelTwoRide();
        c.forge(forged);
        Response sent = submit(bytesOf(forged), token);
        ASSERT_EQ(sent.status, c.status) << sent.bytes;
        if (c.status == 422) {
            EXPECT_EQ(sent.body["error"], c.reason);
            EXPECT_FALSE(sent.body["message"].get<std::string>().empty());
            continue;
        }
        std::int64_t run = sent.body["run"];
        nlohmann::json decided = awaitDecision(run);
        EXPECT_EQ(decided["state"], "refused") << decided.dump();
        EXPECT_EQ(decided["reason"], c.reason) << decided.dump();
        EXPECT_FALSE(decided["detail"].get<std::string>().empty());
        EXPECT_EQ(get("/api/v1/runs/" + std::to_string(run) + "/replay").status, 409);
    }
    EXPECT_EQ(get("/api/v1/boards/2/controller/any").body["entries"].size(), 0u);
}

TEST_P(BoardServer, DamagedOversizedAndUnsignedBodiesAreRefusedAndNothingIsStored) {
    // The two limits are set apart so the table can hit each: 40000 bytes pass the request limit
    // of 60000 but exceed the replay limit of 30000, while 100000 exceed both. No workers run,
    // since only the answers at submission matter here.
    startServer({"--workers", "0", "--most-replay-bytes", "30000", "--most-body-bytes", "60000"});
    std::string token = registerPlayer("careful-0123456789ab");
    std::vector<std::uint8_t> good = bytesOf(levelTwoRide());
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + good.size() / 2);
    std::vector<std::uint8_t> flipped = good;
    flipped[flipped.size() / 2] ^= 0x40;
    std::vector<std::uint8_t> noise(3000, 0x5a);
    struct Case {
        const char* what;
        std::string body, token;
        int status;
        std::string error;
    } cases[] = {
        {"bytes that are no replay", {noise.begin(), noise.end()}, token, 422, "damaged"},
        {"a replay cut short", {cut.begin(), cut.end()}, token, 422, "damaged"},
        {"a replay with a changed byte", {flipped.begin(), flipped.end()}, token, 422, "damaged"},
        {"a body over the replay limit", std::string(40000, 'x'), token, 413, "too-large"},
        {"a body over the request limit", std::string(100000, 'x'), token, 413, "too-large"},
        {"no token", {good.begin(), good.end()}, "", 401, "no-token"},
        {"a token the board never issued", {good.begin(), good.end()}, std::string(64, 'a'), 401, "bad-token"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Response r = post("/api/v1/runs", c.body, c.token);
        EXPECT_EQ(r.status, c.status) << r.bytes;
        EXPECT_EQ(r.body.value("error", ""), c.error) << r.bytes;
        EXPECT_FALSE(r.body.value("message", "").empty());
    }
    for (const char* body : {"not json", R"({"key": 5})", R"({"key": "short"})", R"({"key": "spaces are not taken here"})"})
        EXPECT_EQ(post("/api/v1/players", body, {}, "application/json").status, 400) << body;
    EXPECT_EQ(get("/api/v1/runs/1").status, 404);
    EXPECT_EQ(get("/api/v1/boards/2/sideways/any").status, 404);
    EXPECT_EQ(get("/api/v1/boards/2/controller/any?limit=100000").status, 400);
    // The good replay still goes in afterwards: nothing above was kept.
    Response sent = submit(good, token);
    EXPECT_EQ(sent.status, 202) << sent.bytes;
    // Numbering starts at 1 in the test's fresh database, so this also shows that no refused body
    // took a number.
    EXPECT_EQ(sent.body["run"], 1);
}

TEST_P(BoardServer, SubmissionsOverThePerMinuteLimitsAreRefused) {
    startServer({"--workers", "0", "--player-minute", "2", "--address-minute", "3"});
    std::string first = registerPlayer("first-player-0123456");
    std::string second = registerPlayer("second-player-012345");
    // Distinct replays (a different claimed time each), so none is a repeat.
    auto variant = [](int n) {
        Replay r = levelTwoRide();
        // The changed time makes the bytes differ but is itself a forgery; with no workers, no run
        // is ridden again and each can still be accepted.
        r.end.seconds += n;
        return bytesOf(r);
    };
    EXPECT_EQ(submit(variant(1), first).status, 202);
    EXPECT_EQ(submit(variant(2), first).status, 202);
    Response overPlayer = submit(variant(3), first);
    EXPECT_EQ(overPlayer.status, 429);
    EXPECT_EQ(overPlayer.body["error"], "too-many");
    EXPECT_EQ(overPlayer.retryAfter, "60");
    EXPECT_EQ(submit(variant(4), second).status, 202);  // the address's third
    Response overAddress = submit(variant(5), second);
    EXPECT_EQ(overAddress.status, 429);
    EXPECT_NE(overAddress.body["message"].get<std::string>().find("address"), std::string::npos);
}

TEST_P(BoardServer, ARunWhoseVerifierWasKilledIsVerifiedByAnotherOnceItsLeaseRunsOut) {
    // With no workers in the server, the run waits until a verifier process takes it, so the test
    // controls who holds it and when.
    startServer({"--workers", "0"});
    std::string token = registerPlayer("patient-0123456789ab");
    Response sent = submit(bytesOf(levelTwoRide()), token);
    ASSERT_EQ(sent.status, 202);
    std::int64_t run = sent.body["run"];

    auto doomed = startVerifier({"--lease", "1"});
    // Waiting for this line puts the kill after the take; an earlier kill would leave the run
    // waiting and prove nothing about leases.
    ASSERT_TRUE(doomed->waitFor("took run " + std::to_string(run)));
    doomed->kill(SIGKILL);
    // SIGKILL gives the verifier no chance to hand the run back, and kill() has waited for its
    // end, so the run stays marked as held by a process that is gone.
    EXPECT_EQ(get("/api/v1/runs/" + std::to_string(run)).body["state"], "verifying");

    auto rescuer = startVerifier({"--lease", "1"});
    // The take can succeed only once the 1-second lease is over; waitFor's default of 30 seconds
    // leaves ample room for that.
    ASSERT_TRUE(rescuer->waitFor("took run " + std::to_string(run)));
    nlohmann::json decided = awaitDecision(run);
    EXPECT_EQ(decided["state"], "verified") << decided.dump();
    EXPECT_EQ(decided["rank"]["clean"], 1);
}

// Runs each test once per engine, with engineName giving the ending, as in
// Engines/BoardServer.ARealRideIsVerifiedRankedAndGivesItsReplay/Sqlite. Without a usable
// PostgreSQL, that half is skipped in SetUp.
INSTANTIATE_TEST_SUITE_P(Engines, BoardServer, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

}  // namespace
