/*
 * Plays the store's part in the review flow by sharing Pending states between the client and the
 * store. The client queues a flow request, and the next tick() gives it a ticket and marks it
 * done. A launch either ends at once, with the reason logged, or opens the dialog and stays
 * pending until submit(), dismiss() or the destructor ends it. Showing and rating both go into the
 * memory as they happen, and whyNotShown() consults it before the next launch.
 */
#include "platform/review/desktop_review.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/log.h"

namespace sb {

struct DesktopStoreReview::Pending final : ReviewFlowRequest {
    bool done = false;
    std::optional<ReviewTicket> granted;
    bool finished() const override { return done; }
    ReviewErrorCode error() const override { return ReviewErrorCode::NoError; }
    std::optional<ReviewTicket> ticket() const override { return granted; }
};

namespace {
struct LaunchOperation final : ReviewLaunch {
    std::shared_ptr<DesktopStoreReview::Pending> state;
    bool finished() const override { return state->done; }
    ReviewErrorCode error() const override { return ReviewErrorCode::NoError; }
};
}  // namespace

class DesktopReviewClient final : public ReviewClient {
public:
    explicit DesktopReviewClient(DesktopStoreReview& s) : s_(s) {}

    std::shared_ptr<ReviewFlowRequest> requestReviewFlow() override {
        auto p = std::make_shared<DesktopStoreReview::Pending>();
        s_.flows_.push_back(p);
        return p;
    }

    std::shared_ptr<ReviewLaunch> launchReviewFlow(const ReviewTicket&) override {
        auto op = std::make_shared<LaunchOperation>();
        op->state = std::make_shared<DesktopStoreReview::Pending>();
        // This check must come before launch_ is set: it refuses while a dialog is open, so a
        // waiting launch is never replaced and left without an end.
        if (std::string why = s_.whyNotShown(); !why.empty()) {
            Log::info("Store review: no dialog, " + why);
            op->state->done = true;
            return op;
        }
        s_.dialog_ = ReviewDialogState{true, s_.now_(), 0};
        s_.launch_ = op->state;
        // Counted from the opening, not the answer, so the quiet days hold even if the run ends
        // with the dialog still up.
        s_.memory_.lastShown = s_.wallClock();
        s_.remember();
        return op;
    }

private:
    DesktopStoreReview& s_;
};

DesktopStoreReview::DesktopStoreReview(std::function<double()> now)
    : wallClock([] { return std::chrono::system_clock::now(); }), now_(std::move(now)) {}

void DesktopStoreReview::keepMemoryIn(const std::filesystem::path& file) {
    memoryFile_ = file;
    memory_ = loadReviewMemory(file);
}

void DesktopStoreReview::remember() { keepReviewMemory(memoryFile_, memory_); }

std::string DesktopStoreReview::whyNotShown() {
    if (dialog_.open) return "one is open already";
    if (memory_.rated) return "the player has rated the game";
    if (ratingPanelShowing && ratingPanelShowing()) return "the game's own rating panel is up";
    if (memory_.lastShown) {
        using Days = std::chrono::duration<double, std::ratio<86400>>;
        const auto today = wallClock();
        // A dialog remembered from a later time than now (the clock went back) counts as shown now.
        if (*memory_.lastShown > today) {
            // Written back so the quiet days run from today; otherwise a date a year ahead would
            // block the dialog for that year as well.
            memory_.lastShown = today;
            remember();
        }
        const double daysAgo = std::chrono::duration_cast<Days>(today - *memory_.lastShown).count();
        // With 90 quiet days, 89.6 days ago still refuses, and floor prints 89 where rounding
        // would say 90; exactly 90 days ago passes.
        if (daysAgo < quietDays)
            return fmt::format("the last one was shown {:.0f} days ago (at most one in {:g} days)", std::floor(daysAgo), quietDays);
    }
    return {};
}

DesktopStoreReview::~DesktopStoreReview() {
    // Routines still waiting see their operations end.
    for (auto& f : flows_) f->done = true;
    if (launch_) launch_->done = true;
}

std::unique_ptr<ReviewClient> DesktopStoreReview::createClient() { return std::make_unique<DesktopReviewClient>(*this); }

void DesktopStoreReview::chooseStars(int stars) {
    // 0 becomes 1 and 9 becomes 5, so a choice once made cannot return to the 0 that submit()
    // refuses.
    if (dialog_.open) dialog_.stars = std::clamp(stars, 1, ReviewDialogState::kStars);
}

bool DesktopStoreReview::submit() {
    if (!dialog_.open || dialog_.stars == 0) return false;
    submitted_.push_back(dialog_.stars);
    memory_.rated = true;
    remember();
    closeDialog();
    return true;
}

void DesktopStoreReview::dismiss() {
    if (dialog_.open) closeDialog();
}

void DesktopStoreReview::closeDialog() {
    dialog_.open = false;
    // The caller's LaunchOperation shares this state, so it sees the end even after launch_ lets
    // go of it.
    if (launch_) launch_->done = true;
    launch_.reset();
}

void DesktopStoreReview::tick() {
    for (auto& f : flows_) {
        f->granted = ReviewTicket{fmt::format("desktop-review-{}", nextTicket_++)};
        f->done = true;
    }
    flows_.clear();
    if (dialog_.open && dismissByItselfAfter && now_() - dialog_.openedAt >= *dismissByItselfAfter) dismiss();
}

}  // namespace sb
