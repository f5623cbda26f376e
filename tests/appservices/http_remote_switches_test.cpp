// The remote switches end to end on the desktop client: settings name an http address on this
// machine, the fetched configuration is kept in the data folder, and later starts read it.

#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <set>
#include <thread>

#include "platform/appservices/service_setup.h"
#include "platform/appservices/task_queues.h"
#include "platform/core/engine.h"
#include "services/FirebaseInit.h"
#include "support/temp_folder.h"

using namespace sb;

namespace {

class ConfigServer {
public:
    explicit ConfigServer(std::string body) : body_(std::move(body)) {
        server_.Get("/remote.json", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.set_content(body_, "application/json");
        });
        port = server_.bind_to_any_port("127.0.0.1");
        // The socket listens from the bind on; connections wait until the loop accepts them.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~ConfigServer() { stop(); }
    void stop() {
        if (!thread_.joinable()) return;
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/remote.json"; }

    int port = 0;
    std::atomic<int> requests{0};

private:
    std::string body_;
    httplib::Server server_;
    std::thread thread_;
};

// One start of the game: a world with the desktop services over a data folder, and a scene with
// FirebaseInit, run until its fetch has ended and been read.
struct GameStart {
    static DesktopServicesOptions options(const std::filesystem::path& data) {
        DesktopServicesOptions o;
        o.contentFolder = STUNTBIKE_SOURCE_DIR "/content";
        o.dataFolder = data;
        o.headless = true;
        return o;
    }

    CapturedLog log;  // from the start: the services' set-up writes too
    World world;
    DesktopServices services;

    explicit GameStart(const std::filesystem::path& data) : services(installDesktopServices(world, options(data))) {
        world.scenes().add("Splash", [](Scene& s) { s.createObject("Firebase").addComponent<FirebaseInit>(); });
        world.scenes().load("Splash");
        world.frames(2);
        taskQueuesOf(world)->waitForWorker();
        world.frames(3);
    }
};

std::string settingsWithSource(const std::string& source) {
    return R"({"remoteConfig": {"source": ")" + source + R"(", "timeoutSeconds": 2}})";
}

TEST(HttpRemoteSwitches, FetchActivatesKeepsAndLaterStartsReadTheKeptConfiguration) {
    sbtest::TempFolder data;
    std::string body = R"({"appOpenAd": "true", "backToMM": "true", "bannerAdShow": "false", "exitAdShow": "true",
        "gamePauseAd": "YES", "levelCompleteAd": "on", "levelFailAd": "1", "levelSelectionAd": "t",
        "loadingScreenAd": "true", "mrecBannerAdShow": "true", "vehicleSelectionAd": "y", "rewardedVideo": "true"})";
    ConfigServer server(body);
    data.write("settings.json", settingsWithSource(server.url()));

    {
        GameStart first(data.path());
        EXPECT_EQ(server.requests.load(), 1);
        EXPECT_TRUE(first.log.containsInfo("Fetch completed successfully!"));
        // Nothing was active on this device yet: the reading right after the fetch finds the
        // in-app defaults, the shipped configuration, where only the rewarded videos are on.
        for (auto& row : FirebaseInit::remoteSwitches())
            EXPECT_EQ(row.value(), &row.value() == &FirebaseInit::adShow_rewardedVideo()) << row.name;
        EXPECT_TRUE(FirebaseInit::adShow_modeSelection());
        bool ready = false;
        for (auto& l : first.log.lines()) ready |= l.text.starts_with("Remote data loaded and ready (last fetch time ");
        EXPECT_TRUE(ready);
        EXPECT_EQ(first.services.appServices->remoteConfig().valueText("bannerAdShow"), "false");
    }
    EXPECT_NE(data.read("remote_config.json").find("\"bannerAdShow\": \"false\""), std::string::npos);

    {
        GameStart second(data.path());
        EXPECT_EQ(server.requests.load(), 2);
        EXPECT_FALSE(FirebaseInit::adShow_banner());
        for (auto& row : FirebaseInit::remoteSwitches())
            if (&row.value() != &FirebaseInit::adShow_banner()) {
                EXPECT_TRUE(row.value()) << row.name;
            }
    }

    server.stop();
    {
        GameStart offline(data.path());
        EXPECT_TRUE(offline.log.containsInfo("Fetch encountered an error."));
        EXPECT_TRUE(offline.log.containsInfo("Fetch failed for unknown reason"));
        EXPECT_FALSE(FirebaseInit::adShow_banner());
        EXPECT_TRUE(FirebaseInit::adShow_pause());
        EXPECT_TRUE(FirebaseInit::adShow_rewardedVideo());
    }
}

TEST(HttpRemoteSwitches, TheShippedConfigurationShowsOnlyTheVideosThePlayerAsksFor) {
    // Only the rewarded videos, which the player chooses, are on: from the first start on, for
    // the in-app defaults are the shipped configuration too.
    const std::set<std::string> on = {"adShow_rewardedVideo"};
    sbtest::TempFolder data;
    {
        GameStart first(data.path());  // first start: nothing active yet, the in-app defaults read
        EXPECT_TRUE(first.log.containsInfo("Fetch completed successfully!"));
        for (auto& row : FirebaseInit::remoteSwitches()) EXPECT_EQ(row.value(), on.count(row.name) > 0) << row.name;
    }
    GameStart second(data.path());
    for (auto& row : FirebaseInit::remoteSwitches()) EXPECT_EQ(row.value(), on.count(row.name) > 0) << row.name;
    EXPECT_NE(data.read("settings.json").find("settings/remote_config.json"), std::string::npos);
}

TEST(HttpRemoteSwitches, WithoutInAppDefaultsAFirstReadingTurnsEverySwitchOff) {
    sbtest::TempFolder data;
    data.write("settings.json", R"({"remoteConfig": {"inAppDefaults": ""}})");
    GameStart first(data.path());
    for (auto& row : FirebaseInit::remoteSwitches()) EXPECT_FALSE(row.value()) << row.name;
    EXPECT_TRUE(FirebaseInit::adShow_modeSelection());
}

TEST(HttpRemoteSwitches, InAppDefaultsThatCannotBeReadAreNamedAndReadAsEmpty) {
    sbtest::TempFolder data;
    data.write("settings.json", R"({"remoteConfig": {"inAppDefaults": "settings/no_such_defaults.json"}})");
    GameStart first(data.path());
    bool named = false;
    for (auto& l : first.log.lines())
        named |= l.level == LogLevel::Error && l.text.starts_with("The remote configuration's in-app defaults could not be read: ") &&
                 l.text.find("no_such_defaults.json") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_FALSE(FirebaseInit::adShow_rewardedVideo());
}

}  // namespace
