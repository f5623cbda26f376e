// The store under the server, on either engine: the schema's steps are applied once and a
// database of a newer board is refused; runs taken from the queue by many workers at once go
// to one worker each; a worker whose lease ran out cannot record an outcome; a burst of
// submissions or registrations at once passes no limit.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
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
    board::AddResult player = store.addPlayer("key", "token", "127.0.0.1");
    ASSERT_EQ(player.added, board::Added::Yes);
    constexpr int kRuns = 60;
    for (int n = 0; n < kRuns; ++n) ASSERT_EQ(store.addRun(runOf(player.id, n)).added, board::Added::Yes);
    // Runs of another build stay for the workers of that build.
    board::NewRun foreign = runOf(player.id, kRuns);
    foreign.buildKind = "another";
    ASSERT_EQ(store.addRun(foreign).added, board::Added::Yes);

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
    board::AddResult player = store.addPlayer("key", "token", "127.0.0.1");
    std::int64_t id = store.addRun(runOf(player.id, 1)).id;
    ASSERT_TRUE(store.take("slow", "v", "k", 10));
    EXPECT_FALSE(store.take("eager", "v", "k", 10));  // held
    now += 11;
    auto again = store.take("eager", "v", "k", 10);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->id, id);
    EXPECT_EQ(again->attempts, 2);
    EXPECT_FALSE(store.decide(id, "slow", true, "", ""));
    EXPECT_TRUE(store.decide(id, "eager", false, "hashes-differ", "the state differs"));
    EXPECT_EQ(store.run(id)->state, board::RunState::Refused);
    EXPECT_EQ(store.run(id)->reason, "hashes-differ");
}

TEST_P(BoardStoreTest, ABurstAtOnceAddsExactlyTheLimit) {
    constexpr int kLimit = 5, kBurst = 16;
    board::AddLimits limits;
    limits.runsPerPlayer = kLimit;
    limits.runsPerAddress = kLimit;
    limits.playersPerAddress = kLimit;
    board::ConnectionPool pool(address(), kBurst);
    board::BoardStore store(pool, limits);
    // A player of each adder's own, each from an address of its own, and one more.
    std::vector<std::int64_t> players;
    for (int n = 0; n <= kBurst; ++n)
        players.push_back(store.addPlayer("key-" + std::to_string(n), "token-" + std::to_string(n), "10.0.0." + std::to_string(n)).id);
    struct Case {
        const char* what;
        board::Added over;                           // what the adders past the limit are told
        std::function<board::AddResult(int n)> add;  // the n-th adder's addition
    };
    const Case cases[] = {
        {"one player's runs", board::Added::OverPlayerLimit,
         [&](int n) {
             board::NewRun r = runOf(players[kBurst], 100 + n);
             r.address = "10.0.1." + std::to_string(n);
             return store.addRun(r);
         }},
        {"many players' runs from one address", board::Added::OverAddressLimit,
         [&](int n) {
             board::NewRun r = runOf(players[n], 200 + n);
             r.address = "10.0.2.1";
             return store.addRun(r);
         }},
        {"players registering from one address", board::Added::OverAddressLimit,
         [&](int n) { return store.addPlayer("burst-key-" + std::to_string(n), "burst-token-" + std::to_string(n), "10.0.3.1"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::atomic<int> ready{0};
        std::vector<board::AddResult> results(kBurst);
        std::vector<std::thread> adders;
        for (int n = 0; n < kBurst; ++n)
            adders.emplace_back([&, n] {
                // All start together, as the requests of a burst do.
                ++ready;
                while (ready.load() < kBurst) std::this_thread::yield();
                results[n] = c.add(n);
            });
        for (auto& t : adders) t.join();
        int added = 0, over = 0;
        for (const board::AddResult& r : results) {
            added += r.added == board::Added::Yes;
            over += r.added == c.over;
        }
        EXPECT_EQ(added, kLimit);
        EXPECT_EQ(over, kBurst - kLimit);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, BoardStoreTest, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

}  // namespace
