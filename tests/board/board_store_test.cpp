// The store under the server, on either engine: the schema's steps are applied once and a
// database of a newer board is refused; runs taken from the queue by many workers at once go
// to one worker each; a worker whose lease ran out cannot record an outcome.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <thread>

#include "board/board_fixture.h"
#include "board/store/board_store.h"
#include "board/store/migrations.h"

namespace {

using namespace sbtest;

class BoardStoreTest : public BoardFixture {
protected:
    board::DatabaseAddress address() { return board::parseDatabaseAddress(db_); }
    // A run with its own replay bytes (the queue does not read them).
    board::NewRun runOf(std::int64_t player, int n) {
        board::NewRun r;
        r.player = player;
        r.level = 2;
        r.seconds = 30 + n;
        r.gameVersion = "v";
        r.buildKind = "k";
        r.replay = {std::uint8_t(n), std::uint8_t(n >> 8)};
        r.replayHash = "hash-" + std::to_string(n);
        r.address = "127.0.0.1";
        return r;
    }
};

TEST_P(BoardStoreTest, TheSchemaStepsAreAppliedOnceAndANewerSchemaIsRefused) {
    board::ConnectionPool pool(address(), 2);
    { board::BoardStore first(pool); }
    { board::BoardStore again(pool); }
    auto db = pool.borrow();
    EXPECT_EQ(board::asInt(db->run("SELECT COUNT(*) FROM migrations", {}).at(0).at(0)), board::latestMigration());
    db->run("INSERT INTO migrations (number, applied_at) VALUES (?, 'later')", {std::int64_t(board::latestMigration() + 1)});
    try {
        board::migrate(*db);
        FAIL() << "a newer schema was taken";
    } catch (const board::SqlError& e) {
        EXPECT_NE(std::string(e.what()).find("newer board"), std::string::npos) << e.what();
    }
}

TEST_P(BoardStoreTest, EachRunIsTakenByOneWorkerWhenManyTakeAtOnce) {
    board::ConnectionPool pool(address(), 10);
    board::BoardStore store(pool);
    auto player = store.addPlayer("key", "token", "127.0.0.1");
    ASSERT_TRUE(player);
    constexpr int kRuns = 60;
    for (int n = 0; n < kRuns; ++n) ASSERT_TRUE(store.addRun(runOf(*player, n)));
    // Runs of another build stay for the workers of that build.
    board::NewRun foreign = runOf(*player, kRuns);
    foreign.buildKind = "another";
    ASSERT_TRUE(store.addRun(foreign));

    std::mutex mutex;
    std::map<std::int64_t, int> takes;
    std::vector<std::thread> workers;
    for (int w = 0; w < 8; ++w)
        workers.emplace_back([&, w] {
            std::string name = "worker-" + std::to_string(w);
            while (auto taken = store.take(name, "v", "k", 60)) {
                std::lock_guard lock(mutex);
                ++takes[taken->id];
            }
        });
    for (auto& t : workers) t.join();
    EXPECT_EQ(takes.size(), std::size_t(kRuns));
    for (auto [id, count] : takes) EXPECT_EQ(count, 1) << "run " << id;
    EXPECT_EQ(store.waitingCount(), kRuns + 1);  // all taken, none decided, the foreign one waiting
}

TEST_P(BoardStoreTest, AWorkerWhoseLeaseRanOutCannotDecideTheRun) {
    double now = 1000;
    board::ConnectionPool pool(address(), 2);
    board::BoardStore store(pool, [&] { return now; });
    auto player = store.addPlayer("key", "token", "127.0.0.1");
    auto id = store.addRun(runOf(*player, 1));
    ASSERT_TRUE(store.take("slow", "v", "k", 10));
    EXPECT_FALSE(store.take("eager", "v", "k", 10));  // held
    now += 11;
    auto again = store.take("eager", "v", "k", 10);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->id, *id);
    EXPECT_EQ(again->attempts, 2);
    EXPECT_FALSE(store.decide(*id, "slow", true, "", ""));
    EXPECT_TRUE(store.decide(*id, "eager", false, "hashes-differ", "the state differs"));
    EXPECT_EQ(store.run(*id)->state, board::RunState::Refused);
    EXPECT_EQ(store.run(*id)->reason, "hashes-differ");
}

INSTANTIATE_TEST_SUITE_P(Engines, BoardStoreTest, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

}  // namespace
