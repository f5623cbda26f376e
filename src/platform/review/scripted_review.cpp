/*
 * Ends review operations the way a test has set them and records the calls made. Each request or
 * launch is queued first, then ended before the client returns it, unless the matching hold flag
 * is on; then it stays pending until the matching finish method runs. Error codes are read when an
 * operation ends, not when it begins, so a test can still change the outcome of a held one.
 */
#include "platform/review/scripted_review.h"

#include <fmt/format.h>

namespace sb {

struct ScriptedStoreReview::Flow final : ReviewFlowRequest {
    bool done = false;
    ReviewErrorCode code = ReviewErrorCode::NoError;
    std::optional<ReviewTicket> ticketValue;
    bool finished() const override { return done; }
    ReviewErrorCode error() const override { return code; }
    std::optional<ReviewTicket> ticket() const override { return ticketValue; }
};

struct ScriptedStoreReview::Launch final : ReviewLaunch {
    bool done = false;
    ReviewErrorCode code = ReviewErrorCode::NoError;
    bool finished() const override { return done; }
    ReviewErrorCode error() const override { return code; }
};

class ScriptedReviewClient final : public ReviewClient {
public:
    explicit ScriptedReviewClient(ScriptedStoreReview& s) : s_(s) {}

    std::shared_ptr<ReviewFlowRequest> requestReviewFlow() override {
        s_.calls.add("requestReviewFlow");
        auto f = std::make_shared<ScriptedStoreReview::Flow>();
        s_.flows_.push_back(f);
        // This ends the whole queue, so requests held earlier end here too if the flag has since
        // been cleared.
        if (!s_.holdFlowRequests) s_.finishFlowRequests();
        return f;
    }

    std::shared_ptr<ReviewLaunch> launchReviewFlow(const ReviewTicket& ticket) override {
        s_.calls.add(fmt::format("launchReviewFlow({})", ticket.id));
        auto l = std::make_shared<ScriptedStoreReview::Launch>();
        s_.launches_.push_back(l);
        if (!s_.holdLaunches) s_.finishLaunches();
        return l;
    }

private:
    ScriptedStoreReview& s_;
};

std::unique_ptr<ReviewClient> ScriptedStoreReview::createClient() {
    calls.add("createClient");
    ++clientsCreated;
    return std::make_unique<ScriptedReviewClient>(*this);
}

void ScriptedStoreReview::finishFlowRequests() {
    for (auto& f : flows_) {
        if (f->done) continue;
        f->code = flowError;
        // Only a granted request uses up a number: after one failure, the first success still gets
        // ticket-1.
        if (flowError == ReviewErrorCode::NoError) f->ticketValue = ReviewTicket{fmt::format("ticket-{}", nextTicket_++)};
        f->done = true;
    }
    // Callers keep their finished operations through their own shared pointers; the queue holds
    // pending ones alone, which pendingFlowRequests() counts.
    std::erase_if(flows_, [](auto& f) { return f->done; });
}

void ScriptedStoreReview::finishLaunches() {
    for (auto& l : launches_) {
        if (l->done) continue;
        l->code = launchError;
        if (launchError == ReviewErrorCode::NoError) ++dialogsShown;
        l->done = true;
    }
    std::erase_if(launches_, [](auto& l) { return l->done; });
}

int ScriptedStoreReview::pendingFlowRequests() const { return static_cast<int>(flows_.size()); }
int ScriptedStoreReview::pendingLaunches() const { return static_cast<int>(launches_.size()); }

}  // namespace sb
