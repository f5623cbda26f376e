// The desktop store review keeps its dialog rare, as the platforms' own in-app review does: at
// most once in its quiet days, never once the player has rated, never over a rating panel of the
// game's own, remembered between runs in the data folder. The calendar is the test's.

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/review/desktop_review.h"
#include "support/temp_folder.h"

using namespace sb;

namespace {

using Clock = std::chrono::system_clock;
constexpr auto kDay = std::chrono::hours(24);

class DesktopReview : public ::testing::Test {
protected:
    sbtest::TempFolder data;
    // Counted from the clock's epoch: 20000 days of 24 hours. Tests move this field instead of
    // waiting, and it starts at the same value in each test.
    Clock::time_point today = Clock::time_point(std::chrono::hours(24 * 20000));  // a fixed day in 2024
    double realTime = 0;
    CapturedLog log;

    // The store reads both clocks through this fixture, so a later change to today reaches a store
    // that already exists. With remembering on, each store built in one test uses the same file,
    // which is how a second store stands in for a restart of the game.
    std::unique_ptr<DesktopStoreReview> store(bool remembering = true) {
        auto s = std::make_unique<DesktopStoreReview>([this] { return realTime; });
        s->wallClock = [this] { return today; };
        if (remembering) s->keepMemoryIn(data / "review_memory.json");
        return s;
    }
    // One request of the game's review routine: whether the store's dialog came up. The dialog
    // is answered (stars submitted or dismissed) before this returns.
    static bool asks(DesktopStoreReview& s, int starsGiven = 0) {
        auto client = s.createClient();
        auto flow = client->requestReviewFlow();
        // The review flow finishes on a tick, and its ticket is read only after that.
        s.tick();
        EXPECT_TRUE(flow->finished());
        auto launch = client->launchReviewFlow(*flow->ticket());
        // Read before the dialog is answered, since answering closes it. The launch itself
        // finishes either way, so it can't tell whether a dialog came up.
        const bool shown = s.dialog().open;
        if (shown && starsGiven) {
            s.chooseStars(starsGiven);
            s.submit();
        } else {
            // Also reached when no dialog opened, even if stars were given, so a refused ask goes
            // through here harmlessly to the checks.
            s.dismiss();
        }
        EXPECT_TRUE(launch->finished());
        return shown;
    }
};

TEST_F(DesktopReview, ShowsAtMostOnceInItsQuietDays) {
    struct Case {
        double quietDays;
        double daysLater;
        bool shownAgain;
    };
    // The limit is inclusive: with 90 quiet days, 89.9 days later is refused and exactly 90 is
    // allowed. Zero quiet days permits a second dialog at the same instant.
    const Case cases[] = {{90, 0, false}, {90, 89.9, false}, {90, 90, true}, {90, 400, true}, {30, 31, true}, {0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.quietDays << " quiet days, asked again " << c.daysLater << " days later");
        // No memory file here, otherwise the dialog shown in one case would silence the first ask
        // of the next.
        auto s = store(false);
        s->quietDays = c.quietDays;
        const auto first = today;
        ASSERT_TRUE(asks(*s));
        // A fractional count such as 89.9 makes a floating-point duration, which must be cast
        // before it can be added to the clock's time point.
        today = first + std::chrono::duration_cast<Clock::duration>(c.daysLater * kDay);
        EXPECT_EQ(asks(*s), c.shownAgain);
        today = first;
    }
    // Written by the 89.9 day case: the message gives whole elapsed days, cut down rather than
    // rounded to 90.
    EXPECT_TRUE(log.containsInfo("Store review: no dialog, the last one was shown 89 days ago (at most one in 90 days)"));
}

TEST_F(DesktopReview, NeverAgainOnceThePlayerHasRatedAndThatHoldsAfterARestart) {
    {
        auto s = store();
        ASSERT_TRUE(asks(*s, 5));
        EXPECT_TRUE(s->memory().rated);
        // Far beyond the quiet days, so only the rating can be what refuses the next ask.
        today += 1000 * kDay;
        EXPECT_FALSE(asks(*s));
    }
    // The first store is gone by now, so the rating can only have come from the file.
    auto again = store();
    EXPECT_TRUE(again->memory().rated);
    EXPECT_FALSE(asks(*again));
    EXPECT_TRUE(log.containsInfo("Store review: no dialog, the player has rated the game"));
}

TEST_F(DesktopReview, ADismissedDialogCountsAsShownAcrossARestart) {
    ASSERT_TRUE(asks(*store()));
    today += 10 * kDay;
    EXPECT_FALSE(asks(*store()));
    // 10 + 80 makes 90 days since the dialog, though only 80 since the refused ask. Each store
    // here is a temporary that ends with its statement, so the file alone carries the date across.
    today += 80 * kDay;
    EXPECT_TRUE(asks(*store()));
}

TEST_F(DesktopReview, NeverOverARatingPanelOfTheGamesOwnAndThatAskCostsNothing) {
    auto s = store();
    bool panelUp = true;
    s->ratingPanelShowing = [&] { return panelUp; };
    EXPECT_FALSE(asks(*s));
    EXPECT_TRUE(log.containsInfo("Store review: no dialog, the game's own rating panel is up"));
    // An ask refused because of the panel records no date, which is why the ask below succeeds on
    // the same day.
    EXPECT_FALSE(s->memory().lastShown.has_value());
    panelUp = false;
    EXPECT_TRUE(asks(*s));
}

TEST_F(DesktopReview, OneDialogAtATime) {
    auto s = store();
    auto client = s->createClient();
    auto flow = client->requestReviewFlow();
    s->tick();
    auto first = client->launchReviewFlow(*flow->ticket());
    // The same ticket is launched again while the first dialog is open. This launch finishes at
    // once, while the first stays pending until its dialog is answered.
    auto second = client->launchReviewFlow(*flow->ticket());
    EXPECT_TRUE(second->finished());
    EXPECT_FALSE(first->finished());
    s->dismiss();
    EXPECT_TRUE(first->finished());
}

TEST_F(DesktopReview, ADamagedMemoryIsSetAsideAndThePlayerCountsAsNeverAsked) {
    // In order: broken JSON, a date of the wrong type, a missing rated field, a negative date, and
    // a number where a boolean belongs.
    const char* texts[] = {"{broken", R"({"lastShown": "yesterday", "rated": false})", R"({"lastShown": null})",
                           R"({"lastShown": -5, "rated": false})", R"({"lastShown": null, "rated": 1})"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // A folder for each text, so the search below can't find a file set aside by an earlier
        // one.
        sbtest::TempFolder folder;
        folder.write("review_memory.json", text);
        CapturedLog errors;
        ReviewMemory m = loadReviewMemory(folder / "review_memory.json");
        EXPECT_EQ(m, ReviewMemory{});
        // The damaged file is renamed, not copied: the old name is free again and the text
        // survives unchanged under the new one.
        EXPECT_FALSE(std::filesystem::exists(folder / "review_memory.json"));
        bool setAside = false;
        for (auto& e : std::filesystem::directory_iterator(folder.path())) {
            if (!e.path().filename().string().starts_with("review_memory.json.damaged-")) continue;
            setAside = true;
            EXPECT_EQ(folder.read(e.path().filename()), text);
        }
        EXPECT_TRUE(setAside);
        auto lines = errors.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].text.starts_with("The review memory ")) << lines[0].text;
    }
}

TEST_F(DesktopReview, TheMemoryReadsBackWhatWasKept) {
    // Never shown, shown but not rated, and rated: the empty date must survive the round trip as
    // well as a real one.
    for (ReviewMemory m : {ReviewMemory{}, ReviewMemory{today, false}, ReviewMemory{today, true}}) {
        std::string error;
        auto back = readReviewMemory(reviewMemoryText(m), error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, m);
    }
}

}  // namespace
