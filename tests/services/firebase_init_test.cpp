/*
 * Checks how the remote configuration reaches the static ad switches and how the client is started
 * and released. The fixture loads a scene with the behaviour, whose wake starts a fetch; when the
 * fetch ends, by whatever outcome, the switches are read from the active document, and a
 * successful fetch then activates the new one. Fetched values therefore take effect one reading
 * later. Tests script the client's documents, fetch ending and dependency status before loadInit,
 * since the wake uses them at once.
 */
#include "services/FirebaseInit.h"

#include <thread>

#include "services_fixture.h"

using namespace sb;

namespace {

// Gives every remote switch the same text. Keys come from the table itself, so a test can start
// from a complete document and alter or erase a single key.
ConfigDocument allKeys(const std::string& value) {
    ConfigDocument d;
    for (auto& row : FirebaseInit::remoteSwitches()) d[row.key] = value;
    return d;
}

class FirebaseInitTest : public sbtest::ServicesTest {
protected:
    ScriptedAppServices& client() { return *services.appServices; }
    // The order matters: the worker must finish first, then the frames run what it handed back to
    // the main thread. The pointer is looked up on each call because an earlier scene's behaviour
    // may be gone.
    void loadInit(const std::string& scene = "Menu") {
        loadScene(scene, [](Scene& s) { s.createObject("Firebase").addComponent<FirebaseInit>(); });
        client().queues()->waitForWorker();
        world.frames(2, kStep);
        init = world.findFirst<FirebaseInit>();
    }
    // A fetch through the behaviour's button operation, with its continuations run.
    void fetchAgain() {
        init->Fetching();
        world.frames(2, kStep);
    }
    // Null until loadInit has run, so fetchAgain can't be called before it.
    FirebaseInit* init = nullptr;
};

// The order is part of the behaviour: a reading goes through the table from the top and stops at a
// bad value, so moving a row changes which switches keep their old values.
TEST_F(FirebaseInitTest, KeyTableInOrder) {
    std::vector<std::string> keys, names;
    for (auto& row : FirebaseInit::remoteSwitches()) {
        keys.push_back(row.key);
        names.push_back(row.name);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"appOpenAd", "backToMM", "bannerAdShow", "exitAdShow", "gamePauseAd", "levelCompleteAd",
                                              "levelFailAd", "levelSelectionAd", "loadingScreenAd", "mrecBannerAdShow",
                                              "vehicleSelectionAd", "rewardedVideo"}));
    EXPECT_EQ(names.front(), "adShow_openApp");
    EXPECT_EQ(names.back(), "adShow_rewardedVideo");
}

TEST_F(FirebaseInitTest, WakeFetchesWithCacheAgeZeroAndReadsAfterItEnds) {
    // The switches start on, so all of them being off afterwards proves that a reading took place.
    // adShow_modeSelection has no row in the table and stays on.
    client().documents.setActivated(allKeys("false"));
    loadInit();
    EXPECT_TRUE(log.containsInfo("Fetching data..."));
    EXPECT_TRUE(client().calls.has("fetch(0)"));
    EXPECT_TRUE(log.containsInfo("Fetch completed successfully!"));
    for (auto& row : FirebaseInit::remoteSwitches()) EXPECT_FALSE(row.value()) << row.name;
    EXPECT_TRUE(FirebaseInit::adShow_modeSelection());
}

TEST_F(FirebaseInitTest, SwitchesStayOnUntilTheFirstReading) {
    client().fetchEnd = ScriptedAppServices::FetchEnd::Held;
    // An empty document would read as false for every key. Switches that are still on while the
    // fetch is held therefore show that nothing has been read yet.
    client().documents.setActivated({});
    loadInit();
    for (auto& row : FirebaseInit::remoteSwitches()) EXPECT_TRUE(row.value()) << row.name;
    client().finishHeldFetches(ScriptedAppServices::FetchEnd::Completed);
    world.frames(2, kStep);
    for (auto& row : FirebaseInit::remoteSwitches()) EXPECT_FALSE(row.value()) << row.name;
}

TEST_F(FirebaseInitTest, BooleanTextsWithoutRegardToCase) {
    loadInit();
    struct Case {
        const char* text;
        bool on;
    };
    const Case cases[] = {{"YES", true}, {"On", true},  {"T", true},  {"1", true},    {"true", true}, {"y", true},
                          {"", false},   {"No", false}, {"0", false}, {"OFF", false}, {"f", false},   {"False", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Preset to the opposite value, so a text that was skipped rather than parsed would fail
        // the check. The two keys ahead of bannerAdShow are missing from the document, and that
        // doesn't stop the reading.
        FirebaseInit::adShow_banner() = !c.on;
        client().documents.setActivated({{"bannerAdShow", c.text}});
        fetchAgain();
        EXPECT_EQ(FirebaseInit::adShow_banner(), c.on);
    }
}

TEST_F(FirebaseInitTest, NonBooleanStopsTheReadingAtItsKey) {
    ConfigDocument doc = allKeys("false");
    // Seventh of the twelve keys: the six before it turn false, while this one and the five after
    // it stay at their starting true. Although "1" and "0" count as booleans, "2" does not.
    doc["levelFailAd"] = "2";
    client().documents.setActivated(doc);
    loadInit();
    EXPECT_FALSE(FirebaseInit::adShow_openApp());
    EXPECT_FALSE(FirebaseInit::adShow_levelComplete());  // earlier keys have their new values
    EXPECT_TRUE(FirebaseInit::adShow_levelFail());       // the failing one and the later ones keep theirs
    EXPECT_TRUE(FirebaseInit::adShow_levelSelection());
    EXPECT_TRUE(FirebaseInit::adShow_rewardedVideo());
    EXPECT_TRUE(
        log.containsError("Remote key \"levelFailAd\" holds \"2\", which is not a boolean; adShow_levelFail and the switches after it keep "
                          "their values"));
}

// A missing key reads as false; it does not leave the switch at its starting true. The thirteenth
// switch has no remote key, so an empty configuration can't reach it.
TEST_F(FirebaseInitTest, EmptyConfigurationTurnsAllTwelveOffButNotModeSelection) {
    client().documents.setActivated({});
    client().server = {};
    loadInit();
    for (auto& row : FirebaseInit::remoteSwitches()) EXPECT_FALSE(row.value()) << row.name;
    EXPECT_TRUE(FirebaseInit::adShow_modeSelection());
}

TEST_F(FirebaseInitTest, RemovedKeyReadsFalseOnceTheConfigurationWithoutItIsActive) {
    client().documents.setActivated(allKeys("true"));
    ConfigDocument without = allKeys("true");
    without.erase("exitAdShow");
    client().server = without;
    loadInit();  // reads the old configuration, then activates the new one
    EXPECT_TRUE(FirebaseInit::adShow_exit());
    // The first reading stored true for this switch. The second finds no key and writes false, so
    // an earlier value isn't carried over. The pause switch staying on shows that just the erased
    // key changed.
    fetchAgain();
    EXPECT_FALSE(FirebaseInit::adShow_exit());
    EXPECT_TRUE(FirebaseInit::adShow_pause());
}

TEST_F(FirebaseInitTest, FetchedValuesReachTheSwitchesAtTheNextReading) {
    client().documents.setActivated(allKeys("true"));
    ConfigDocument server = allKeys("true");
    // Differs from the active document in one key. The first reading still sees true, and the
    // switch turns false after the second scene's reading, once this document is active.
    server["bannerAdShow"] = "false";
    client().server = server;
    // Fixed here so the expected log line can be built from the same time value.
    client().infoAfterFetch.fetchTime = std::chrono::system_clock::now();
    loadInit();
    EXPECT_TRUE(client().calls.has("activate"));
    EXPECT_TRUE(FirebaseInit::adShow_banner());
    EXPECT_TRUE(
        log.containsInfo("Remote data loaded and ready (last fetch time " + dateTimeText(client().infoAfterFetch.fetchTime) + ")."));
    // The next scene with the behaviour fetches and reads again; nothing went back to true between.
    loadInit("Game");
    EXPECT_FALSE(FirebaseInit::adShow_banner());
    // One fetch for each scene's wake; the second isn't skipped although the first has just
    // succeeded.
    EXPECT_EQ(client().calls.count("fetch"), 2);
}

TEST_F(FirebaseInitTest, OutcomeLines) {
    using FE = ScriptedAppServices::FetchEnd;
    // Any time will do, as the expected line formats the same value; it shows that the throttle
    // end is reported and not the fetch time, which is left empty in this row.
    auto t = std::chrono::system_clock::now() + std::chrono::hours(2);
    struct Case {
        FE end;
        FetchInfo info;
        const char* first;
        std::string second;  // empty: no second line
    };
    // The first line follows from how the fetch ended, the second from the status and reason in
    // the info. A failure with reason None has no second line.
    const Case cases[] = {
        {FE::Canceled, {FetchStatus::Pending, FetchFailureReason::None, {}, {}}, "Fetch canceled.", "Latest Fetch call still pending."},
        {FE::Faulted,
         {FetchStatus::Failure, FetchFailureReason::Throttled, t, {}},
         "Fetch encountered an error.",
         "Fetch throttled until " + dateTimeText(t)},
        {FE::Faulted,
         {FetchStatus::Failure, FetchFailureReason::Error, {}, {}},
         "Fetch encountered an error.",
         "Fetch failed for unknown reason"},
        {FE::Faulted, {FetchStatus::Failure, FetchFailureReason::None, {}, {}}, "Fetch encountered an error.", ""},
    };
    loadInit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first + (" / " + c.second));
        client().fetchEnd = c.end;
        client().infoAfterFetch = c.info;
        client().documents.setActivated(allKeys("false"));
        client().calls.clear();
        // Cleared just before the fetch because the lines below are checked by position.
        log.clear();
        fetchAgain();
        auto lines = log.lines();
        // Stops the test before the two indexed reads could run past the end.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0].text, "Fetching data...");
        EXPECT_EQ(lines[1].text, c.first);
        std::vector<std::string> rest;
        for (std::size_t i = 2; i < lines.size(); ++i) rest.push_back(lines[i].text);
        // Compares the whole remainder, so an extra line fails as well as a missing one.
        EXPECT_EQ(rest, c.second.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.second});
        // Every ending still reads the switches from the active configuration.
        EXPECT_FALSE(FirebaseInit::adShow_pause());
        // None of these endings is a success, so the fetched document must not become active.
        EXPECT_FALSE(client().calls.has("activate"));
    }
}

// tm counts years from 1900 and months from 0, so 11 is December. mktime takes the fields as local
// time, with -1 letting it work out daylight saving, so the expected text is local time too.
TEST_F(FirebaseInitTest, ThrottledDateIsAPlainDateAndTime) {
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 11;
    tm.tm_mday = 23;
    tm.tm_hour = 7;
    tm.tm_min = 14;
    tm.tm_sec = 1;
    tm.tm_isdst = -1;
    EXPECT_EQ(dateTimeText(std::chrono::system_clock::from_time_t(std::mktime(&tm))), "2026-12-23 07:14:01");
}

TEST_F(FirebaseInitTest, AvailableDependenciesInstallDefaultsAndEnableAnalyticsOnTheWorker) {
    loadInit();
    EXPECT_EQ(init->dependencyStatus, DependencyStatus::Available);
    EXPECT_TRUE(init->isFirebaseInitialized);
    EXPECT_TRUE(log.containsInfo("RemoteConfig configured and ready!"));
    EXPECT_TRUE(client().calls.has(
        "setDefaults(config_test_bool=true, config_test_float=1, config_test_int=1, config_test_string=default local string)"));
    // Start-up checks the dependencies twice, which is why an unavailable status gives two errors
    // in the next test.
    EXPECT_EQ(client().calls.count("checkDependencies"), 2);
    EXPECT_TRUE(client().analyticsEnabled);
    // Analytics is enabled off the test's thread. loadInit has already waited for the worker, so
    // the recorded id is there to compare.
    EXPECT_NE(client().analyticsThread.load(), std::this_thread::get_id());
    EXPECT_EQ(init->app->get().name, "[DEFAULT]");
}

// An unavailable status stops the defaults, the analytics and the app from being set up, but not
// the fetch, which runs on its own path.
TEST_F(FirebaseInitTest, UnavailableDependenciesWriteTwoErrorsAndInstallNothing) {
    client().dependencies = DependencyStatus::UnavailableMissing;
    client().documents.setActivated(allKeys("false"));
    loadInit();
    int errors = 0;
    for (auto& l : log.lines())
        errors += l.level == LogLevel::Error && l.text == "Could not resolve all Firebase dependencies: UnavailableMissing";
    EXPECT_EQ(errors, 2);
    EXPECT_FALSE(client().calls.has("setDefaults"));
    EXPECT_FALSE(init->isFirebaseInitialized);
    EXPECT_FALSE(client().analyticsEnabled);
    EXPECT_FALSE(init->app->get());
    EXPECT_FALSE(FirebaseInit::adShow_banner());  // the wake's fetch still reads the switches
}

// The token may not appear in the log, only the fact that it arrived, so each line is searched.
// Both handlers must go with the behaviour; one left behind could be called for a destroyed
// object.
TEST_F(FirebaseInitTest, PushHandlersLogWithoutTheTokenAndGoWithTheBehaviour) {
    loadInit();
    EXPECT_EQ(client().handlerCount(), 2);
    client().sendToken("secret-token-123");
    client().sendMessage(PushMessage{"sender-7", {}});
    EXPECT_TRUE(log.containsInfo("Received a new registration token"));
    EXPECT_TRUE(log.containsInfo("Received a new message from: sender-7"));
    for (auto& l : log.lines()) EXPECT_EQ(l.text.find("secret-token-123"), std::string::npos);
    world.destroy(init->object());
    world.frames(1, kStep);
    EXPECT_EQ(client().handlerCount(), 0);
}

TEST_F(FirebaseInitTest, DisplayDataAndAllKeys) {
    loadInit();
    // These keys differ from the switch table's, for example "failLevelAd" against "levelFailAd".
    // None is given for the pause value, which is why it prints False below.
    client().documents.setActivated({{"openAppAdShow", "yes"}, {"failLevelAd", "0"}, {"completeLevelAd", "TRUE"}, {"bannerShow", "on"}});
    log.clear();
    init->DisplayData();
    std::vector<std::string> texts;
    for (auto& l : log.lines()) texts.push_back(l.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Current Data:", "Open_App_bool: True", "Level_Fail_bool: False",
                                               "Level_Complete_bool: True", "Pause_bool: False", "Banner_Show_bool: True"}));
    log.clear();
    // Lists the keys of the installed defaults together with those of the active document, in
    // alphabetical order, then those with the given prefix. The config_test_ keys come from the
    // defaults that loadInit had installed.
    init->DisplayAllKeys();
    texts.clear();
    for (auto& l : log.lines()) texts.push_back(l.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Current Keys:", "    bannerShow", "    completeLevelAd", "    config_test_bool",
                                               "    config_test_float", "    config_test_int", "    config_test_string", "    failLevelAd",
                                               "    openAppAdShow", "GetKeysByPrefix(\"config_test_s\"):", "    config_test_string"}));
}

// The switches belong to the game session and not to the behaviour, so a fetch ending after its
// scene was replaced must still write them. The init pointer isn't used after the load.
TEST_F(FirebaseInitTest, ReadingAfterTheSceneHasGoneStillSetsTheSwitches) {
    client().fetchEnd = ScriptedAppServices::FetchEnd::Held;
    client().documents.setActivated(allKeys("false"));
    loadInit();
    world.scenes().add("Empty", [](Scene& s) { s.createObject("Nothing"); });
    world.scenes().load("Empty");
    world.frames(2, kStep);
    client().finishHeldFetches(ScriptedAppServices::FetchEnd::Completed);
    world.frames(2, kStep);
    EXPECT_FALSE(FirebaseInit::adShow_banner());
}

// With no client, both the fetch and the start-up are skipped with an info line, DisplayData can
// still be called, and with no reading the switches keep their starting true.
TEST(FirebaseInitAlone, RunWithoutTheClientLeavesEverySwitchOn) {
    World world;
    CapturedLog log;
    world.scenes().add("Solo", [](Scene& s) { s.createObject("Firebase").addComponent<FirebaseInit>(); });
    world.scenes().load("Solo");
    world.frames(3);
    world.findFirst<FirebaseInit>()->DisplayData();
    EXPECT_TRUE(log.containsInfo("No app-services client in this run; skipped the remote configuration fetch"));
    EXPECT_TRUE(log.containsInfo("No app-services client in this run; skipped the client's start-up"));
    for (auto& row : FirebaseInit::remoteSwitches()) EXPECT_TRUE(row.value()) << row.name;
}

}  // namespace
