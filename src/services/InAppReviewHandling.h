#pragma once
// Asks the store for its own review dialog. The store decides whether it shows; the game learns
// nothing of the outcome, and errors never reach the player.

#include <memory>
#include <optional>

#include "platform/core/engine.h"
#include "platform/review/store_review.h"
#include "shared/GameSession.h"

class InAppReviewHandling : public sb::Behaviour {
    SB_COMPONENT(InAppReviewHandling)
public:
    static sb::Ref<InAppReviewHandling>& instance(sb::World& w = sb::World::current()) {
        return game::soleInstanceSlot<InAppReviewHandling>(w);
    }

    std::shared_ptr<sb::ReviewClient> _reviewManager;  // anew for each request; each request keeps its own
    std::optional<sb::ReviewTicket> _playReviewInfo;   // only while a launch is in progress

    void onStart() override;

    // Starts one review request and returns at once.
    void RateUSINAPP();

    static void describe(sb::Describe<InAppReviewHandling>& d);

private:
    sb::Routine INAPPReviewRequestFunc();
};
