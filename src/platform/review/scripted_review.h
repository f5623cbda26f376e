#pragma once
// Test double of the store's review service: a test sets how flow requests and launches end
// (at once or when it says) and reads every call back.

#include <memory>
#include <vector>

#include "platform/ads/scripted_ads.h"
#include "platform/review/store_review.h"

namespace sb {

class ScriptedStoreReview final : public StoreReview {
public:
    // --- the script
    ReviewErrorCode flowError = ReviewErrorCode::NoError;
    ReviewErrorCode launchError = ReviewErrorCode::NoError;
    bool holdFlowRequests = false;  // requests end only at finishFlowRequests()
    bool holdLaunches = false;      // launches end only at finishLaunches()

    // --- what happened
    CallRecord calls;
    int clientsCreated = 0;
    int dialogsShown = 0;  // launches that reached the store's dialog

    void finishFlowRequests();
    void finishLaunches();
    int pendingFlowRequests() const;
    int pendingLaunches() const;

    std::unique_ptr<ReviewClient> createClient() override;

    struct Flow;
    struct Launch;

private:
    friend class ScriptedReviewClient;
    std::vector<std::shared_ptr<Flow>> flows_;
    std::vector<std::shared_ptr<Launch>> launches_;
    int nextTicket_ = 1;
};

}  // namespace sb
