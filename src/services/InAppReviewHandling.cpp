/*
 * Runs a store review as a routine of two awaited steps: ask for a ticket, then launch the dialog
 * with it. A run without the service, an error or a missing ticket ends the routine early.
 */
#include "services/InAppReviewHandling.h"

void InAppReviewHandling::onStart() {
    if (!instance()) instance() = this;
}

void InAppReviewHandling::RateUSINAPP() { startRoutine(INAPPReviewRequestFunc()); }

sb::Routine InAppReviewHandling::INAPPReviewRequestFunc() {
    auto* store = world().service<sb::StoreReview>();
    if (!store) {
        sb::Log::info("No store review service in this run; skipped the review request");
        co_return;
    }
    // This request's own client: a second request replaces the field, not this one's client.
    std::shared_ptr<sb::ReviewClient> client = store->createClient();
    _reviewManager = client;
    auto flow = client->requestReviewFlow();
    co_await flow;
    // Both tests are needed: the launch below dereferences the ticket, so an answer without one
    // must stop here too.
    if (flow->error() != sb::ReviewErrorCode::NoError || !flow->ticket()) co_return;
    _playReviewInfo = flow->ticket();
    auto launch = client->launchReviewFlow(*_playReviewInfo);
    co_await launch;
    _playReviewInfo.reset();
}

void InAppReviewHandling::describe(sb::Describe<InAppReviewHandling>& d) {
    d.staticField("instance", &InAppReviewHandling::instance);
    d.op("RateUSINAPP", &InAppReviewHandling::RateUSINAPP);
}
