#include <gtest/gtest.h>

#include <httplib.h>

#include <thread>

#include "platform/appservices/local_app_services.h"
#include "platform/core/log.h"
#include "support/temp_folder.h"

using namespace sb;
using namespace std::chrono_literals;

namespace {

// Drives a client without a world: main-thread work runs when the test says.
struct Client {
    std::shared_ptr<TaskQueues> queues = std::make_shared<TaskQueues>();
    std::shared_ptr<LocalAppServices> services;
    SystemTime now = SystemTime(1'800'000'000s);

    Client(const std::string& source, const std::filesystem::path& content, const std::filesystem::path& data,
           double minInterval = 0) {
        LocalAppServicesOptions o;
        o.source = source;
        o.contentFolder = content;
        o.dataFolder = data;
        o.timeoutSeconds = 2;
        o.minFetchIntervalSeconds = minInterval;
        o.now = [this] { return now; };
        services = std::make_shared<LocalAppServices>(queues, o);
    }
    RemoteConfig& config() { return services->remoteConfig(); }
    // Fetches and lets the worker and the main thread finish.
    Task<void> fetch() {
        auto t = config().fetch(0);
        settle();
        return t;
    }
    void activate() {
        config().activate();
        settle();
    }
    void settle() {
        queues->waitForWorker();
        queues->runMainThreadWork();
    }
};

TEST(LocalRemoteConfig, FileSourceFetchesAndActivatesOnlyWhenAsked) {
    sbtest::TempFolder content, data;
    content.write("remote.json", R"({"bannerAdShow": "No", "exitAdShow": true, "count": 3})");
    Client c("remote.json", content.path(), data.path());
    EXPECT_EQ(c.config().info().lastFetchStatus, FetchStatus::Pending);  // nothing fetched yet
    auto t = c.fetch();
    EXPECT_TRUE(t.isCompleted());
    EXPECT_EQ(c.config().info().lastFetchStatus, FetchStatus::Success);
    EXPECT_EQ(c.config().info().fetchTime, c.now);
    EXPECT_EQ(c.config().valueText("bannerAdShow"), "");  // fetched, not active
    c.activate();
    EXPECT_EQ(c.config().valueText("bannerAdShow"), "No");
    EXPECT_EQ(c.config().valueText("exitAdShow"), "true");
    EXPECT_EQ(c.config().valueText("count"), "3");
    EXPECT_EQ(c.config().keys(), (std::vector<std::string>{"bannerAdShow", "count", "exitAdShow"}));
}

TEST(LocalRemoteConfig, BadDocumentsFailTheFetchNamingTheProblem) {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"{not json", "is not readable JSON"},
        {"[1, 2]", "should hold an object of key to text"},
        {R"({"bannerAdShow": {"on": 1}})", "the value of \"bannerAdShow\" should be text, not object"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        sbtest::TempFolder content, data;
        content.write("remote.json", k.text);
        Client c("remote.json", content.path(), data.path());
        CapturedLog log;
        auto t = c.fetch();
        EXPECT_TRUE(t.isFaulted());
        EXPECT_NE(t.error().find(k.says), std::string::npos) << t.error();
        EXPECT_EQ(c.config().info().lastFetchStatus, FetchStatus::Failure);
        EXPECT_EQ(c.config().info().lastFetchFailureReason, FetchFailureReason::Error);
        bool logged = false;
        for (auto& l : log.lines()) logged |= l.level == LogLevel::Error && l.text.find(k.says) != std::string::npos;
        EXPECT_TRUE(logged);
    }
}

TEST(LocalRemoteConfig, MissingFileAndUnknownSchemesFail) {
    sbtest::TempFolder content, data;
    for (const char* source : {"absent.json", "ftp://example.com/x.json", ""}) {
        SCOPED_TRACE(source);
        Client c(source, content.path(), data.path());
        EXPECT_TRUE(c.fetch().isFaulted());
        EXPECT_EQ(c.config().info().lastFetchFailureReason, FetchFailureReason::Error);
    }
}

TEST(LocalRemoteConfig, ActiveConfigurationAndFetchInformationSurviveARestart) {
    sbtest::TempFolder content, data;
    content.write("remote.json", R"({"gamePauseAd": "off"})");
    {
        Client c("remote.json", content.path(), data.path());
        c.fetch();
        c.activate();
    }
    Client again("absent.json", content.path(), data.path());
    EXPECT_EQ(again.config().valueText("gamePauseAd"), "off");
    EXPECT_EQ(again.config().info().lastFetchStatus, FetchStatus::Success);
    EXPECT_EQ(again.config().info().fetchTime, SystemTime(1'800'000'000s));
    EXPECT_TRUE(again.fetch().isFaulted());
    EXPECT_EQ(again.config().valueText("gamePauseAd"), "off");  // a failed fetch loses nothing
}

TEST(LocalRemoteConfig, FetchedButNotActivatedIsKeptForTheNextRun) {
    sbtest::TempFolder content, data;
    content.write("remote.json", R"({"gamePauseAd": "off"})");
    {
        Client c("remote.json", content.path(), data.path());
        c.fetch();
    }
    Client again("remote.json", content.path(), data.path());
    EXPECT_EQ(again.config().valueText("gamePauseAd"), "");
    again.activate();
    EXPECT_EQ(again.config().valueText("gamePauseAd"), "off");
}

TEST(LocalRemoteConfig, DamagedKeptFileIsSetAsideWithAClearLine) {
    sbtest::TempFolder content, data;
    data.write("remote_config.json", "{\"active\": 12");
    CapturedLog log;
    Client c("remote.json", content.path(), data.path());
    EXPECT_TRUE(c.config().keys().empty());
    bool logged = false;
    for (auto& l : log.lines()) logged |= l.level == LogLevel::Error && l.text.find("is damaged") != std::string::npos;
    EXPECT_TRUE(logged);
    int asides = 0;
    for (auto& e : std::filesystem::directory_iterator(data.path()))
        asides += e.path().filename().string().starts_with("remote_config.json.damaged-");
    EXPECT_EQ(asides, 1);
}

TEST(LocalRemoteConfig, FetchesTooCloseTogetherAreThrottled) {
    sbtest::TempFolder content, data;
    content.write("remote.json", R"({"a": "1"})");
    Client c("remote.json", content.path(), data.path(), 60);
    EXPECT_TRUE(c.fetch().isCompleted());
    c.now += 30s;
    auto t = c.fetch();
    EXPECT_TRUE(t.isFaulted());
    FetchInfo info = c.config().info();
    EXPECT_EQ(info.lastFetchStatus, FetchStatus::Failure);
    EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(info.throttledEndTime, SystemTime(1'800'000'060s));
    c.now += 31s;
    EXPECT_TRUE(c.fetch().isCompleted());
}

TEST(LocalRemoteConfig, HttpServerCanThrottleAndIsCappedInSize) {
    httplib::Server server;
    server.Get("/busy", [](const httplib::Request&, httplib::Response& res) {
        res.status = 429;
        res.set_header("Retry-After", "120");
    });
    server.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(2 << 20, ' '), "application/json");
    });
    server.Get("/gone", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    std::string base = "http://127.0.0.1:" + std::to_string(port);
    sbtest::TempFolder content, data, data2, data3;

    Client busy(base + "/busy", content.path(), data.path());
    EXPECT_TRUE(busy.fetch().isFaulted());
    EXPECT_EQ(busy.config().info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(busy.config().info().throttledEndTime, busy.now + 120s);
    Client busyAgain(base + "/gone", content.path(), data.path());  // the throttle is kept across starts
    EXPECT_NE(busyAgain.fetch().error().find("throttled until"), std::string::npos);

    Client huge(base + "/huge", content.path(), data2.path());
    auto t = huge.fetch();
    EXPECT_TRUE(t.isFaulted());
    EXPECT_NE(t.error().find("sent more than"), std::string::npos) << t.error();

    Client gone(base + "/gone", content.path(), data3.path());
    auto g = gone.fetch();
    EXPECT_NE(g.error().find("answered with status 404"), std::string::npos) << g.error();

    server.stop();
    serving.join();
}

}  // namespace
