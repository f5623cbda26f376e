// A link says where it went in a toast, or that it could not be opened and its address: the
// desktop opener with an opener program that is missing, one that finds no browser (exits with a
// failure) and one that hands the link over.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/appservices/service_setup.h"
#include "platform/core/engine.h"

using namespace sb;

namespace {

constexpr const char* kStorePage = "market://details?id=org.stuntbike.game";
constexpr const char* kStoreWebPage = "https://play.google.com/store/apps/details?id=org.stuntbike.game";

struct Opened {
    World world;
    ScriptedServices services;
    explicit Opened(std::unique_ptr<LinkOpener> opener)
        : world(WorldOptions{1, nullptr, std::move(opener)}), services(installScriptedServices(world)) {}
    const std::string& toast() const { return services.toast->lastText(); }
    // The opener program ends on its own time; its verdict comes back on the main thread.
    void untilToastsNumber(std::size_t n) {
        for (int i = 0; i < 500 && services.toast->history().size() < n; ++i) {
            world.frame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
};

TEST(LinkToasts, EachOutcomeSaysWhereTheLinkWent) {
    struct Case {
        const char* opener;
        std::size_t toasts;  // what the player is told, in order
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"no-such-link-opener",
         1,
         {"Could not open the link (no browser: no-such-link-opener is not available):\n" + std::string(kStoreWebPage)}},
        {"false",
         2,
         {"Opening in your browser:\n" + std::string(kStoreWebPage),
          "Could not open the link (no browser took it):\n" + std::string(kStoreWebPage)}},
        {"true", 1, {"Opening in your browser:\n" + std::string(kStoreWebPage)}},
    };
    for (const Case& c : cases) {
        Opened o(std::make_unique<SystemLinkOpener>(c.opener));
        o.world.links().open(kStorePage);
        o.untilToastsNumber(c.toasts);
        std::vector<std::string> said;
        for (auto& t : o.services.toast->history()) said.push_back(t.text);
        EXPECT_EQ(said, c.said) << c.opener;
    }
}

TEST(LinkToasts, ARefusedSchemeAndARunThatKeepsItsLinksSaySo) {
    Opened kept(std::make_unique<RecordingLinkOpener>());
    kept.world.links().open(kStorePage);
    EXPECT_EQ(kept.toast(), "Not opened in this run:\n" + std::string(kStoreWebPage));
    EXPECT_DOUBLE_EQ(kept.services.toast->lastDuration(), 4);
    kept.world.links().open("http://stuntbike.example/privacy");
    EXPECT_EQ(kept.toast(),
              "Could not open the link (the game opens only https:// and market:// links):\nhttp://stuntbike.example/privacy");
}

}  // namespace
