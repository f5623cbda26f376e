#include <gtest/gtest.h>

#include "platform/appservices/app_settings.h"
#include "platform/core/log.h"
#include "support/temp_folder.h"

using namespace sb;

namespace {

// Read from the source tree, so the tests check the very file that ships and fail when an entry in
// it is emptied.
const std::filesystem::path kDefaults = STUNTBIKE_SOURCE_DIR "/content/settings/defaults.json";

TEST(AppSettings, ShippedDefaultsNameEverythingAndAreWrittenOutOnFirstRun) {
    sbtest::TempFolder data;
    CapturedLog log;
    AppSettings s = loadAppSettings(kDefaults, data.path());
    EXPECT_TRUE(s.problems.empty());
    EXPECT_TRUE(s.storePageLink.starts_with("market://details?id="));
    EXPECT_DOUBLE_EQ(s.reviewQuietDays, 90);
    for (const std::string* v : {&s.developerPageLink, &s.privacyPolicyLink, &s.mediumRectangleAdUnit, &s.appOpenAdUnit,
                                 &s.interstitialAdUnit, &s.rewardedVideoAdUnit, &s.bannerAdUnit, &s.remoteConfigSource})
        EXPECT_FALSE(v->empty());
    EXPECT_NE(data.read("settings.json").find(s.storePageLink), std::string::npos);
}

TEST(AppSettings, TheDataFolderFileOverridesAndIsNeverRewritten) {
    sbtest::TempFolder data;
    std::string own = R"({"links": {"privacyPolicy": "https://example.org/p"}, "remoteConfig": {"timeoutSeconds": 3},
                            "review": {"quietDays": 0}})";
    data.write("settings.json", own);
    AppSettings s = loadAppSettings(kDefaults, data.path());
    EXPECT_EQ(s.privacyPolicyLink, "https://example.org/p");
    EXPECT_DOUBLE_EQ(s.remoteConfigTimeoutSeconds, 3);
    EXPECT_DOUBLE_EQ(s.reviewQuietDays, 0);
    EXPECT_EQ(s.boardAddress, "");                          // off unless named
    EXPECT_TRUE(s.storePageLink.starts_with("market://"));  // left out: the default
    EXPECT_EQ(data.read("settings.json"), own);
}

TEST(AppSettings, ProblemsAreNamedAndKeepTheDefaults) {
    struct Case {
        std::string text;
        const char* problem;
    };
    const Case cases[] = {
        {"{broken", "not readable JSON"},
        {R"({"links": {"storePage": 5}})", "\"links.storePage\" should be text"},
        {R"({"links": {"shop": "x"}})", "unknown entry \"links.shop\""},
        {R"({"remoteConfig": {"timeoutSeconds": -1}})", "\"remoteConfig.timeoutSeconds\" should be a number of seconds"},
        {R"({"adUnits": []})", "\"adUnits\" should be an object"},
        {R"({"remoteConfig": {"timeoutSeconds": 1e400}})", "not readable JSON (line 1, column 41: number overflow parsing '1e400')"},
        {R"({"remoteConfig": {"minimumFetchIntervalSeconds": 1e300}})",
         "\"remoteConfig.minimumFetchIntervalSeconds\" should be a number of seconds from 0 to 86400"},
        {R"({"remoteConfig": {"timeoutSeconds": 301}})", "\"remoteConfig.timeoutSeconds\" should be a number of seconds from 0 to 300"},
        {R"({"review": {"quietDays": "90"}})", "\"review.quietDays\" should be a number of days from 0 to 3650; kept 90"},
        {"{\"links\": " + std::string(129, '[') + std::string(129, ']') + "}", "nested deeper than 128 levels"},
        {R"({"board": {"address": "ftp://board.example"}})",
         "\"board.address\" is not an http:// or https:// address: \"ftp://board.example\"; kept \"\""},
        {R"({"board": {"address": "127.0.0.1:8080"}})", "\"board.address\" is not an http:// or https:// address"},
        {R"({"board": {"address": "http://"}})", "\"board.address\" names no server"},
        {R"({"board": {"address": "https://me:secret@board.example"}})", "\"board.address\" holds a name or password"},
    };
    AppSettings defaults = loadAppSettings(kDefaults, sbtest::TempFolder().path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        sbtest::TempFolder data;
        data.write("settings.json", c.text);
        CapturedLog log;
        AppSettings s = loadAppSettings(kDefaults, data.path());
        ASSERT_EQ(s.problems.size(), 1u);
        EXPECT_NE(s.problems[0].find(c.problem), std::string::npos) << s.problems[0];
        EXPECT_NE(s.problems[0].find("settings.json"), std::string::npos);
        EXPECT_TRUE(log.containsError(s.problems[0]));
        EXPECT_EQ(s.storePageLink, defaults.storePageLink);
        EXPECT_DOUBLE_EQ(s.remoteConfigTimeoutSeconds, defaults.remoteConfigTimeoutSeconds);
        EXPECT_EQ(s.boardAddress, "");
        EXPECT_EQ(data.read("settings.json"), c.text);
    }
}

}  // namespace
