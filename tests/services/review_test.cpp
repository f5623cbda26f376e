/*
 * Follows a store review request through its three steps: create a client, request the flow,
 * launch it with the ticket received. The scripted store can hold or fail the last two steps, and
 * frames must run between a call and its checks because the request proceeds as a routine on the
 * handler object. The handler keeps the ticket in _playReviewInfo just for the length of the
 * launch.
 */
#include "services/InAppReviewHandling.h"

#include "services_fixture.h"

using namespace sb;

namespace {

class ReviewTest : public sbtest::ServicesTest {
protected:
    void SetUp() override {
        loadScene("Game", [](Scene& s) { s.createObject("Review").addComponent<InAppReviewHandling>(); });
        review = InAppReviewHandling::instance().get();
        ASSERT_NE(review, nullptr);
    }
    ScriptedStoreReview& store() { return *services.review; }
    InAppReviewHandling* review = nullptr;
};

TEST_F(ReviewTest, OneRequestCreatesAClientRequestsAndLaunches) {
    review->RateUSINAPP();
    world.frames(3, kStep);
    EXPECT_EQ(store().calls.all(), (std::vector<std::string>{"createClient", "requestReviewFlow", "launchReviewFlow(ticket-1)"}));
    EXPECT_EQ(store().dialogsShown, 1);
    EXPECT_FALSE(review->_playReviewInfo.has_value());
}

// With the launch held, the ticket must stay available; once it finishes, the routine needs a
// frame to go on and clear it.
TEST_F(ReviewTest, TicketIsHeldOnlyWhileTheLaunchRuns) {
    store().holdLaunches = true;
    review->RateUSINAPP();
    world.frames(3, kStep);
    ASSERT_TRUE(review->_playReviewInfo.has_value());
    EXPECT_EQ(review->_playReviewInfo->id, "ticket-1");
    store().finishLaunches();
    world.frames(2, kStep);
    EXPECT_FALSE(review->_playReviewInfo.has_value());
}

// A failed flow request ends before the launch, and neither kind of failure may reach the log, the
// toast or the stored ticket.
TEST_F(ReviewTest, FlowErrorsAndLaunchFailuresStayInvisible) {
    for (ReviewErrorCode code : {ReviewErrorCode::StoreNotFound, ReviewErrorCode::Quota, ReviewErrorCode::Internal}) {
        SCOPED_TRACE(reviewErrorName(code));
        store().calls.clear();
        store().flowError = code;
        log.clear();
        review->RateUSINAPP();
        world.frames(3, kStep);
        EXPECT_FALSE(store().calls.has("launchReviewFlow"));
        EXPECT_TRUE(log.lines().empty());
        EXPECT_FALSE(services.toast->anyShown());
        EXPECT_FALSE(review->_playReviewInfo.has_value());
    }
    // Lets the request get as far as the launch, which now fails instead. The recorded calls
    // needn't be cleared, since the loop has just shown that they hold no launch.
    store().flowError = ReviewErrorCode::NoError;
    store().launchError = ReviewErrorCode::Internal;
    log.clear();
    review->RateUSINAPP();
    world.frames(3, kStep);
    EXPECT_TRUE(store().calls.has("launchReviewFlow"));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(review->_playReviewInfo.has_value());
}

TEST_F(ReviewTest, TwoRequestsInARowEachGetTheirOwnClient) {
    // Held so that the two requests overlap. The second must neither replace the first nor be
    // dropped, and both go on to launch once released.
    store().holdFlowRequests = true;
    review->RateUSINAPP();
    world.frames(1, kStep);
    review->RateUSINAPP();
    world.frames(1, kStep);
    EXPECT_EQ(store().clientsCreated, 2);
    EXPECT_EQ(store().pendingFlowRequests(), 2);
    store().finishFlowRequests();
    world.frames(3, kStep);
    EXPECT_EQ(store().calls.count("launchReviewFlow"), 2);
    EXPECT_FALSE(review->_playReviewInfo.has_value());
}

TEST_F(ReviewTest, DestroyedHandlerStopsItsRoutine) {
    store().holdFlowRequests = true;
    review->RateUSINAPP();
    world.frames(1, kStep);
    world.destroy(review->object());
    world.frames(1, kStep);
    // The flow completes after the handler is gone. Its routine ended with it, so the result must
    // not lead to a launch.
    store().finishFlowRequests();
    world.frames(3, kStep);
    EXPECT_FALSE(store().calls.has("launchReviewFlow"));
}

// No scripted services are installed here, so the request has to end with an info line.
TEST(ReviewAlone, RunWithoutTheServiceSkipsWithAnInfoLine) {
    World world;
    CapturedLog log;
    world.scenes().add("Solo", [](Scene& s) { s.createObject("Review").addComponent<InAppReviewHandling>(); });
    world.scenes().load("Solo");
    world.frames(2);
    InAppReviewHandling::instance()->RateUSINAPP();
    world.frames(2);
    EXPECT_TRUE(log.containsInfo("No store review service in this run; skipped the review request"));
}

}  // namespace
