// The game as the board's client: a real ride of the game's executable kept as a best run,
// sent to a real board (SQLite, 127.0.0.1), verified and ranked; kept back while the board is
// away and sent once it is up; nothing at all sent while no board is set; the board's word on
// the win panel of a QA script's ride; and the world best's ghost, chosen in the settings,
// fetched and verified while a ride gets ready and ridden.

#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "board/board_fixture.h"
#include "platform/drawables/bike_figure.h"
#include "qa/autoplay/autoplay_system.h"
#include "qa/autoplay/ride_referee.h"
#include "replay/game_start.h"
#include "replay/ghost_rider.h"
#include "replay/kept_world_ghosts.h"
#include "replay/world_ghost.h"
#include "services/board/board_client.h"
#include "shared/GhostSettings.h"
#include "support/run_program.h"

namespace sbtest {
namespace {

class BoardClientTest : public BoardFixture {
protected:
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void setBoard(const std::string& address) { data_.write("settings.json", nlohmann::json{{"board", {{"address", address}}}}.dump()); }
    // The bot rides level 2 as a player would, its saved game and best runs in the data folder.
    void rideLevelTwo() {
        ProgramRun run = runGame("--headless --autoplay --log --level 2 --seed 5 --data-dir " + shellWord(data_.path()));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        ASSERT_NE(run.output.find("best run of level 2"), std::string::npos) << run.output;
        output_ += run.output;
    }
    int pendingFiles() const {
        int n = 0;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(data_ / "board" / "pending", ec)) n += e.path().extension() == ".sbreplay";
        return n;
    }
    // Polls the condition for up to `seconds` (the board verifies in a child process; a retry
    // waits out its back-off).
    template <class Condition>
    static bool eventually(Condition done, double seconds = 240) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return done();
    }

    TempFolder data_{"client"};
    std::string output_;  // what the game printed
};

TEST_P(BoardClientTest, ANewBestIsSentVerifiedAndItsRankShown) {
    startServer({"--workers", "1"});
    setBoard(address());
    rideLevelTwo();
    // The ride's own start may have sent it already; a later start sends what waits.
    ProgramRun sync = runGame("--board-sync --data-dir " + shellWord(data_.path()));
    ASSERT_EQ(sync.exitCode, 0) << sync.output;
    EXPECT_NE(sync.output.find("level 2 controller: world best 0:"), std::string::npos) << sync.output;
    EXPECT_NE(sync.output.find(", you #1 (clean #1)"), std::string::npos) << sync.output;
    EXPECT_EQ(pendingFiles(), 0);

    // What the win panel and the level list read: the standing a new start knows at once.
    game::BoardClient client(address(), data_.path());
    std::optional<game::BoardStanding> standing = client.standing(2, 0);
    ASSERT_TRUE(standing);
    EXPECT_EQ(standing->rank, 1);
    EXPECT_GT(standing->worldBestSeconds, 10.0);
    EXPECT_EQ(game::standingRow(*standing).substr(0, 6), "WORLD ");
    EXPECT_NE(game::standingRow(*standing).find("YOU #1"), std::string::npos);
    // The board agrees: one verified run on its board, the player's.
    Response board = get("/api/v1/boards/2/controller/any");
    ASSERT_EQ(board.body["entries"].size(), 1u);
    EXPECT_DOUBLE_EQ(board.body["entries"][0]["seconds"].get<double>(), standing->worldBestSeconds);

    // The world best's ghost: fetched, verified here, the board's fastest run of the level.
    app::Options ride;
    ride.level = 2;
    ride.dataDir = data_.path().string();
    app::WorldGhost ghost = app::fetchWorldGhost(ride);
    ASSERT_TRUE(ghost.replay) << ghost.line;
    EXPECT_DOUBLE_EQ(ghost.replay->end.seconds, standing->worldBestSeconds);
    app::RideSetup otherBike = ghost.replay->setup, otherLevel = ghost.replay->setup;
    otherBike.bike = 3;
    otherLevel.level = game::LevelIndex::ofNumber(3);
    EXPECT_TRUE(app::worldGhostFinder(*ghost.replay)(otherBike));    // any bike of level 2
    EXPECT_FALSE(app::worldGhostFinder(*ghost.replay)(otherLevel));  // never another level

    // The key and token are the owner's alone and never printed.
    struct stat st {};
    ASSERT_EQ(::stat((data_ / "board" / "identity.json").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    auto identity = nlohmann::json::parse(data_.read("board/identity.json"));
    std::string key = identity["key"], token = identity["token"];
    EXPECT_GE(key.size(), 16u);
    EXPECT_EQ((output_ + sync.output).find(key), std::string::npos);
    EXPECT_EQ((output_ + sync.output).find(token), std::string::npos);
}

TEST_P(BoardClientTest, ARunWaitsWhileTheBoardIsAwayAndGoesOnceItIsUp) {
    startServer({"--workers", "1"});
    int port = port_;
    server_.reset();  // the board goes away; its address stays in the settings
    setBoard(address());
    rideLevelTwo();
    EXPECT_EQ(pendingFiles(), 1);  // the ride ended as ever; its best waits on disk

    game::BoardClient client(address(), data_.path());
    ASSERT_TRUE(eventually([&] { return !client.progress().lastProblem.empty(); }));
    EXPECT_EQ(pendingFiles(), 1);
    // The same board again, on the same address: the client's next try sends it.
    server_ = std::make_unique<ChildProcess>(std::vector<std::string>{STUNTBIKE_BOARD_BINARY, "serve", "--db", db_, "--host", "127.0.0.1",
                                                                      "--port", std::to_string(port), "--workers", "1"});
    ASSERT_TRUE(server_->waitFor("listening on", 30));
    ASSERT_TRUE(eventually([&] {
        auto s = client.standing(2, 0);
        return s && s->rank == 1;
    })) << client.progress().lastProblem;
    EXPECT_EQ(pendingFiles(), 0);
    EXPECT_EQ(client.progress().sent, 1);
}

TEST_P(BoardClientTest, NoBoardSetSendsNothing) {
    startServer({"--workers", "1"});
    rideLevelTwo();  // settings.json as the game writes it: board.address empty
    EXPECT_NE(data_.read("settings.json").find("\"address\": \"\""), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(data_ / "board"));
    ProgramRun sync = runGame("--board-sync --data-dir " + shellWord(data_.path()));
    EXPECT_EQ(sync.exitCode, 2) << sync.output;
    EXPECT_NE(sync.output.find("No board is set"), std::string::npos) << sync.output;
    EXPECT_FALSE(std::filesystem::exists(data_ / "board"));
    // The board never heard of a player.
    EXPECT_EQ(get("/api/v1/players/1/runs").status, 404);
    EXPECT_EQ(get("/api/v1/boards/2/controller/any").body["entries"].size(), 0u);
}

TEST_P(BoardClientTest, AScriptedRideShowsTheBoardsWordOnItsWinPanel) {
    startServer({"--workers", "1"});
    setBoard(address());
    rideLevelTwo();
    ProgramRun sync = runGame("--board-sync --data-dir " + shellWord(data_.path()));
    ASSERT_EQ(sync.exitCode, 0) << sync.output;
    // What the board says, as the win panel should show it.
    Response board = get("/api/v1/boards/2/controller/any");
    ASSERT_EQ(board.body["entries"].size(), 1u);
    game::BoardStanding truth;
    truth.worldBestSeconds = board.body["entries"][0]["seconds"];
    truth.worldBestRun = board.body["entries"][0]["run"];
    truth.rank = 1;
    // Nothing kept from the sync: the row can only come from the board during the script's ride.
    std::filesystem::remove(data_ / "board" / "standings.json");

    // The real gameplay scene under a QA script whose settings name the board: the game's own
    // client talks to it (no stand-in), and the finish (acted out) brings up the win panel.
    TempFolder scripts{"scripts"};
    scripts.write("board.json", nlohmann::json{{"board", {{"address", address()}}}}.dump());
    std::filesystem::path script = scripts.write("win_panel_board_row.script",
                                                 "settings board.json\n"
                                                 "prefs set SelectedLevel 1\n"
                                                 "prefs set SelectedVehicle 0\n"
                                                 "scene GamePlay\n"
                                                 "until active name:Controls within 20\n"
                                                 "input throttle 1\n"
                                                 "advance 3\n"
                                                 "enter name:Bike00_Scout name:FinishLine\n"
                                                 "until active name:GameWinPanel within 10\n"
                                                 "until text name:BoardText \"" +
                                                     game::standingRow(truth) + "\" within 60\n");
    ProgramRun run = runGame("--script " + shellWord(script) + " --data-dir " + shellWord(data_.path()));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(game::standingRow(truth).find("YOU #1"), std::string::npos);
}

// What a ride against the world ghost showed.
struct WorldGhostRide {
    bool keptBeforeTheStart = false;  // the fetched ghost was verified and kept before the ride began
    int framesShown = 0;
    int runBike = -1;                  // the bike of the run the ghost showed
    sb::Color ghostFrame{0, 0, 0, 0};  // the ghost figure's frame colour
};

TEST_P(BoardClientTest, TheWorldGhostChosenInTheSettingsIsFetchedVerifiedAndRiddenOnItsOwnBike) {
    startServer({"--workers", "1"});
    setBoard(address());
    rideLevelTwo();  // bike 0's ride, the board's world best once verified
    ProgramRun sync = runGame("--board-sync --data-dir " + shellWord(data_.path()));
    ASSERT_EQ(sync.exitCode, 0) << sync.output;
    ASSERT_NE(sync.output.find("you #1"), std::string::npos) << sync.output;

    // A ride on bike 3 of a game as the window runs it, with the world best's ghost chosen: the
    // ghost comes in while the intro plays (the frames wait a little on the clock meanwhile, so
    // that a slow machine still has it before the start), is verified by the game's executable
    // and rides along drawn as bike 0.
    auto ride = [&](bool waitForTheGhost) {
        WorldGhostRide out;
        app::Options o;
        o.level = 2;
        o.bike = 3;
        o.seed = 5;
        o.headless = true;
        o.autoplay = true;
        o.dataDir = data_.path().string();
        app::GameStart game = app::startGame(o);
        EXPECT_EQ(game.error, "");
        if (!game.world) return out;
        sb::World& world = *game.world;
        game::GhostSettings::setChoice(world.prefs(), game::GhostChoice::WorldBest);
        world.addSystem(app::autoplayFor(world, o));
        app::GhostRider& rider = world.addSystem(std::make_unique<app::GhostRider>(world, 0, app::keptBestRunFinder(world)));
        world.addSystem(std::make_unique<app::WorldGhostFetcher>(world, 0, data_.path(), o.contentDir, STUNTBIKE_BINARY, rider));
        app::RideReferee referee(world, 600);
        auto kept = [&] { return std::filesystem::exists(app::worldGhostFile(data_.path(), game::LevelIndex::ofNumber(2), 0, 1)); };
        for (int frame = 0; frame < 60 * 200 && !referee.check(); ++frame) {
            if (waitForTheGhost && !referee.started() && !kept() && frame < 60 * 30)
                std::this_thread::sleep_for(std::chrono::milliseconds(40));
            if (!referee.started()) out.keptBeforeTheStart = kept();
            world.frame(1.0 / 60);
            if (sb::SceneObject* figure = rider.figure()) {
                ++out.framesShown;
                out.runBike = rider.runBike();
                if (auto* f = figure->findComponent<sb::BikeFigure>()) out.ghostFrame = f->frameColor;
            }
        }
        return out;
    };
    WorldGhostRide first = ride(true);
    ASSERT_TRUE(first.keptBeforeTheStart) << output_;
    EXPECT_GT(first.framesShown, 60 * 20);
    EXPECT_EQ(first.runBike, 0);
    // Drawn as bike 0 is in the gameplay scene's list of bikes, not as the rider's bike 3.
    auto bikeFrame = [](int bike) {
        app::Options o;
        o.level = 2;
        o.bike = bike;
        o.headless = true;
        app::GameStart game = app::startGame(o);
        sb::World& world = *game.world;
        for (int f = 0; f < 10; ++f) world.frame(1.0 / 60);
        sb::SceneObject* bikes = world.find("Bikes");
        EXPECT_TRUE(bikes);
        return bikes ? bikes->child(std::size_t(bike))->findComponentBelow<sb::BikeFigure>(true)->frameColor : sb::Color{};
    };
    sb::Color zero = bikeFrame(0), three = bikeFrame(3);
    EXPECT_NE(zero, three);
    EXPECT_EQ(first.ghostFrame, zero);

    // The board goes away: the kept ghost rides along from the start all the same.
    server_.reset();
    WorldGhostRide second = ride(false);
    EXPECT_GT(second.framesShown, 60 * 20);
    EXPECT_EQ(second.runBike, 0);
}

// The client's side needs one engine: the board's own tests cover both.
INSTANTIATE_TEST_SUITE_P(Sqlite, BoardClientTest, ::testing::Values(Engine::Sqlite), engineName);

}  // namespace
}  // namespace sbtest
