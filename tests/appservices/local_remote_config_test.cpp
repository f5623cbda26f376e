/*
 * Checks how the remote configuration of LocalAppServices is fetched from a file or an HTTP
 * server, activated, kept on disk and throttled. A test writes a document or a kept
 * remote_config.json into temporary folders, starts a client on them, fetches, and reads back the
 * values and the FetchInfo. A fetch passes through the worker first and main-thread work second,
 * so both are drained before its task is looked at. A restart is acted out by a second client on
 * the same data folder. The HTTP tests run a local server on a thread of its own, which has to be
 * stopped and joined before the test ends.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <optional>
#include <thread>

#include "platform/appservices/local_app_services.h"
#include "platform/appservices/remote_document_source.h"
#include "platform/core/log.h"
#include "support/temp_folder.h"

using namespace sb;
using namespace std::chrono_literals;

namespace {

// Drives a client without a world: main-thread work runs when the test says.
struct Client {
    // Shared with the services, so that settle() drains the very queues a fetch posts to.
    std::shared_ptr<TaskQueues> queues = std::make_shared<TaskQueues>();
    std::shared_ptr<LocalAppServices> services;
    // The clock the services read. Tests move it by hand, so throttle ends can be compared
    // exactly; in a kept file the same moment is 1800000000000, as times there are in
    // milliseconds.
    SystemTime now = SystemTime(1'800'000'000s);

    Client(const std::string& source, const std::filesystem::path& content, const std::filesystem::path& data, double minInterval = 0) {
        LocalAppServicesOptions o;
        o.source = source;
        o.contentFolder = content;
        o.dataFolder = data;
        o.timeoutSeconds = 2;
        o.minFetchIntervalSeconds = minInterval;
        // Reads the field at each call, so a later change such as c.now += 30s takes effect at
        // once. It holds this, so a Client has to stay where it was built: a copy's services would
        // go on reading the first one's clock.
        o.now = [this] { return now; };
        services = std::make_shared<LocalAppServices>(queues, o);
    }
    RemoteConfig& config() { return services->remoteConfig(); }
    // Fetches and lets the worker and the main thread finish.
    Task<void> fetch() {
        // The task is handed back after settling, so callers can ask for its ending or error
        // straight away.
        auto t = config().fetch(0);
        settle();
        return t;
    }
    void activate() {
        config().activate();
        settle();
    }
    // The worker goes first because its result may come back as main-thread work; in the other
    // order that work would still be queued on return. It is one round: worker work posted by the
    // main-thread step is not waited for.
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
    // Booleans and numbers in the document are read back as text: true gives "true" and 3 gives
    // "3".
    EXPECT_EQ(c.config().valueText("exitAdShow"), "true");
    EXPECT_EQ(c.config().valueText("count"), "3");
    // The keys are expected in alphabetical order, not the document's, where exitAdShow stands
    // before count.
    EXPECT_EQ(c.config().keys(), (std::vector<std::string>{"bannerAdShow", "count", "exitAdShow"}));
}

TEST(LocalRemoteConfig, BadDocumentsFailTheFetchNamingTheProblem) {
    struct Case {
        std::string text;
        // A fragment looked for inside both the task's error and a log line, so the wording around
        // it is free to change.
        const char* says;
    };
    // 1e400 is beyond the largest double, about 1.8e308, so the parser itself refuses it; column
    // 22 is the number's last character. The last case is well-formed JSON: its 129 arrays inside
    // the outer object make 130 levels, so it is the depth limit of 128 that stops it.
    const Case cases[] = {
        {"{not json", "is not readable JSON"},
        {"[1, 2]", "should hold an object of key to text"},
        {R"({"bannerAdShow": {"on": 1}})", "the value of \"bannerAdShow\" should be text, not object"},
        {R"({"bannerAdShow": 1e400})", "is not readable JSON: line 1, column 22: number overflow parsing '1e400'"},
        {"{\"bannerAdShow\": " + std::string(129, '[') + std::string(129, ']') + "}", "nested deeper than 128 levels"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        // New folders for each case, so that nothing kept by the one before can change the
        // outcome.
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
        // One matching line at error level is enough; other lines in the log do no harm.
        for (auto& l : log.lines()) logged |= l.level == LogLevel::Error && l.text.find(k.says) != std::string::npos;
        EXPECT_TRUE(logged);
    }
}

TEST(LocalRemoteConfig, MissingFileAndUnknownSchemesFail) {
    sbtest::TempFolder content, data;
    // The loop's clients share one data folder, so a later one starts with whatever an earlier one
    // kept there, and has to report Error all the same.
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
        // The block destroys the first client before the next one opens the same folder, so what
        // the second knows can only come from disk.
        Client c("remote.json", content.path(), data.path());
        c.fetch();
        c.activate();
    }
    // This source has no file behind it, so the value read next cannot come from a new fetch. The
    // status and fetch time are kept even though the source has changed, unlike a throttle.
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
    // No fetch happens in this run: the activated value comes from the document the first client
    // fetched and left on disk.
    again.activate();
    EXPECT_EQ(again.config().valueText("gamePauseAd"), "off");
}

TEST(LocalRemoteConfig, DamagedKeptFileIsSetAsideWithAClearLine) {
    sbtest::TempFolder content, data;
    // Cut off in the middle of the object, so it does not parse.
    data.write("remote_config.json", "{\"active\": 12");
    // Capturing starts before the client is built, because the checks below follow construction
    // with no fetch in between.
    CapturedLog log;
    Client c("remote.json", content.path(), data.path());
    EXPECT_TRUE(c.config().keys().empty());
    bool logged = false;
    for (auto& l : log.lines()) logged |= l.level == LogLevel::Error && l.text.find("is damaged") != std::string::npos;
    EXPECT_TRUE(logged);
    // The name goes on after "damaged-", so files are matched by prefix; exactly one copy may be
    // set aside.
    int asides = 0;
    for (auto& e : std::filesystem::directory_iterator(data.path()))
        asides += e.path().filename().string().starts_with("remote_config.json.damaged-");
    EXPECT_EQ(asides, 1);
}

TEST(LocalRemoteConfig, AKeptFileWithValuesTheGameNeverWritesIsSetAside) {
    const std::string info = R"("lastFetchStatus": "Success", "lastFetchFailureReason": "None")";
    // Builds a kept file around a valid status and reason, so that a case fails for the one part
    // it spoils.
    auto file = [&](const std::string& active, const std::string& times) {
        return R"({"active": )" + active + R"(, "fetched": null, "info": {)" + info + ", " + times + "}}";
    };
    const std::string goodTimes = R"("throttledEndTime": 0, "fetchTime": 1800000000000)";
    struct Case {
        std::string text;
        const char* says;
    };
    // 1e400 already fails in the parser, while 1e300 parses as a double and is refused as a time.
    // 18446744073709551615 is the largest unsigned 64-bit number, too big for a signed one. A
    // number as a value is refused here although a fetched document may hold one, since the kept
    // file has to hold text.
    const Case cases[] = {
        {file(R"({"a": "1"})", R"("throttledEndTime": 1e400, "fetchTime": 0)"), "number overflow parsing '1e400'"},
        {file(R"({"a": "1"})", R"("throttledEndTime": 1e300, "fetchTime": 0)"), "\"throttledEndTime\" is not a time in milliseconds"},
        {file(R"({"a": "1"})", R"("throttledEndTime": 0, "fetchTime": -5)"), "\"fetchTime\" is not a time in milliseconds"},
        {file(R"({"a": "1"})", R"("throttledEndTime": 18446744073709551615, "fetchTime": 0)"), "\"throttledEndTime\" is not a time"},
        {file(R"({"a": 1})", goodTimes), "\"active\" holds a value of \"a\" that is not text"},
        {file("[]", goodTimes), "\"active\" is not an object of key to text"},
        {R"({"active": {}, "fetched": null, "info": {"lastFetchStatus": "Maybe", "lastFetchFailureReason": "None", )" + goodTimes + "}}",
         "\"lastFetchStatus\" is none of"},
        {std::string(300, '[') + std::string(300, ']'), "nested deeper than 128 levels"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        sbtest::TempFolder content, data;
        data.write("remote_config.json", k.text);
        CapturedLog log;
        Client c("remote.json", content.path(), data.path());
        EXPECT_TRUE(c.config().keys().empty());
        bool logged = false;
        // Both fragments have to be in the same line, so the log names the damage and its cause
        // together.
        for (auto& l : log.lines())
            logged |=
                l.level == LogLevel::Error && l.text.find("is damaged") != std::string::npos && l.text.find(k.says) != std::string::npos;
        EXPECT_TRUE(logged);
        // The file no longer stands under its usual name, so the next start does not meet it
        // again.
        EXPECT_FALSE(std::filesystem::exists(data / "remote_config.json"));
    }
}

TEST(LocalRemoteConfig, RetryAfterIsWholeSecondsUpToADay) {
    // A day is 24 * 3600 = 86400 seconds. A row of digits too long for 64 bits is still a whole
    // number and is cut to a day, not refused. Words such as inf, nan and 1e300 are there because
    // general floating-point parsers accept them; the date form of the header gives no value
    // either.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"120", 120},
        {" 7 ", 7},
        {"0", 0},
        {"999999999", 86400},
        {"99999999999999999999999999", 86400},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e300", std::nullopt},
        {"-5", std::nullopt},
        {"1.5", std::nullopt},
        {"", std::nullopt},
        {"Wed, 21 Oct 2015 07:28:00 GMT", std::nullopt},
    };
    for (auto [header, seconds] : cases) EXPECT_EQ(retryAfterSeconds(header), seconds) << header;
}

TEST(LocalRemoteConfig, AKeptThrottleHoldsForItsOwnSourceOnlyAndAtMostADay) {
    sbtest::TempFolder content, data;
    content.write("remote.json", R"({"a": "1"})");
    content.write("other.json", R"({"a": "2"})");
    {
        // With an interval of 600 s even a successful fetch sets a throttle end, at now + 600 s.
        Client c("remote.json", content.path(), data.path(), 600);
        EXPECT_TRUE(c.fetch().isCompleted());
    }
    // Built with an interval of 0, so the refusal below can only come from the throttle kept on
    // disk.
    Client same("remote.json", content.path(), data.path());
    EXPECT_EQ(same.config().info().throttledEndTime, same.now + 600s);
    EXPECT_TRUE(same.fetch().isFaulted());
    Client other("other.json", content.path(), data.path());
    EXPECT_EQ(other.config().info().throttledEndTime, SystemTime{});
    EXPECT_TRUE(other.fetch().isCompleted());

    // A throttle end far ahead (an edited file, or the clock gone back) is cut to a day.
    sbtest::TempFolder edited;
    // The end is 2'840'000'000 s, which is 1'040'000'000 s (about 33 years) past the test clock,
    // and is cut to 1'800'086'400 s. The source has to match the client's, or the throttle would
    // be dropped instead of cut.
    edited.write("remote_config.json", R"({"source": "remote.json", "active": {}, "fetched": null, "info": {
        "lastFetchStatus": "Failure", "lastFetchFailureReason": "Throttled", "throttledEndTime": 2840000000000, "fetchTime": 0}})");
    Client later("remote.json", content.path(), edited.path());
    EXPECT_EQ(later.config().info().throttledEndTime, later.now + 24h);
}

TEST(LocalRemoteConfig, FetchesTooCloseTogetherAreThrottled) {
    sbtest::TempFolder content, data;
    content.write("remote.json", R"({"a": "1"})");
    // The first fetch at second 0 sets the end to second 60, so the one at second 30 is refused
    // and the one at second 61 goes through.
    Client c("remote.json", content.path(), data.path(), 60);
    EXPECT_TRUE(c.fetch().isCompleted());
    c.now += 30s;
    auto t = c.fetch();
    EXPECT_TRUE(t.isFaulted());
    FetchInfo info = c.config().info();
    EXPECT_EQ(info.lastFetchStatus, FetchStatus::Failure);
    EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Throttled);
    // Still counted from the first fetch: the refused one does not push the end on to second 90.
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
    // 2 << 20 is 2'097'152 bytes. They are all spaces, yet the error expected below is about the
    // size, not about unreadable JSON.
    server.Get("/huge",
               [](const httplib::Request&, httplib::Response& res) { res.set_content(std::string(2 << 20, ' '), "application/json"); });
    server.Get("/gone", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    for (const char* wait : {"999999999", "inf", "nan", "1e300"}) {
        // The pointer is captured by value, as the loop variable is gone when a request comes; the
        // literal it points to lives on.
        server.Get(std::string("/busy-") + wait, [wait](const httplib::Request&, httplib::Response& res) {
            res.status = 429;
            res.set_header("Retry-After", wait);
        });
    }
    int port = server.bind_to_any_port("127.0.0.1");
    // listen_after_bind blocks until stop(), so it needs its own thread. Checks from here to the
    // join use EXPECT, not ASSERT: an early return would destroy a joinable thread and end the
    // whole program.
    std::thread serving([&] { server.listen_after_bind(); });
    std::string base = "http://127.0.0.1:" + std::to_string(port);
    sbtest::TempFolder content, data, data2, data3;

    Client busy(base + "/busy", content.path(), data.path());
    EXPECT_TRUE(busy.fetch().isFaulted());
    EXPECT_EQ(busy.config().info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(busy.config().info().throttledEndTime, busy.now + 120s);
    Client busyAgain(base + "/busy", content.path(), data.path());  // the throttle is kept across starts
    EXPECT_NE(busyAgain.fetch().error().find("throttled until"), std::string::npos);
    Client elsewhere(base + "/gone", content.path(), data.path());  // for its own source only
    EXPECT_NE(elsewhere.fetch().error().find("answered with status 404"), std::string::npos);

    // A wait beyond a day is cut to one; one that is no whole number of seconds is the default.
    const std::pair<const char*, std::chrono::seconds> waits[] = {{"999999999", 24h}, {"inf", 60s}, {"nan", 60s}, {"1e300", 60s}};
    // A new data folder for each wait, so no client starts with a throttle from the one before.
    for (auto [wait, expected] : waits) {
        SCOPED_TRACE(wait);
        sbtest::TempFolder kept;
        Client c(base + "/busy-" + wait, content.path(), kept.path());
        EXPECT_TRUE(c.fetch().isFaulted());
        EXPECT_EQ(c.config().info().throttledEndTime, c.now + expected);
    }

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

TEST(LocalRemoteConfig, AServerThatDripsItsAnswerIsCutOffAtTheTimeOut) {
    httplib::Server server;
    // Read on the server's thread and set on the test's, hence atomic.
    std::atomic<bool> stopping{false};
    // At most 600 * 0.1 s = 60 s of answer. Each byte comes well within the client's 0.5 s, so a
    // limit on single reads would not trip; the limit has to cover the whole answer.
    server.Get("/drip", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/json", [&](size_t, httplib::DataSink& sink) {
            // One byte every tenth of a second, far longer than the client waits in all.
            for (int i = 0; i < 600 && !stopping; ++i) {
                if (!sink.write(i == 0 ? "{" : " ", 1)) return false;
                std::this_thread::sleep_for(100ms);
            }
            sink.done();
            return true;
        });
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    sbtest::TempFolder content, data;
    // Set up without Client, whose time-out is fixed at 2 s; here it is 0.5 s, the figure the
    // error text repeats.
    LocalAppServicesOptions o;
    o.source = "http://127.0.0.1:" + std::to_string(port) + "/drip";
    o.contentFolder = content.path();
    o.dataFolder = data.path();
    o.timeoutSeconds = 0.5;
    auto queues = std::make_shared<TaskQueues>();
    auto services = std::make_shared<LocalAppServices>(queues, o);
    auto t = services->remoteConfig().fetch(0);
    queues->waitForWorker();
    queues->runMainThreadWork();
    EXPECT_TRUE(t.isFaulted());
    EXPECT_NE(t.error().find("did not answer in full within 0.5 s"), std::string::npos) << t.error();
    // Set before stop(), so the drip loop can end at its next pass and the join does not wait for
    // the rest of the minute.
    stopping = true;
    server.stop();
    serving.join();
}

}  // namespace
