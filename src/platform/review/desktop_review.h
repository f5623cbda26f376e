#pragma once
// The desktop stand-in for the store's review service: a star-rating dialog over the game, as a
// model the window draws and feeds clicks into. A flow request is granted a frame later; a launch
// opens the dialog unless one is open already (then it ends at once, not shown), and ends when
// the player submits or dismisses it. What the player chose stays with the "store" (the model).

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/review/store_review.h"

namespace sb {

struct ReviewDialogState {
    bool open = false;
    double openedAt = 0;  // real time
    int stars = 0;        // 0: none chosen yet; 1 to 5
    static constexpr int kStars = 5;
};

class DesktopStoreReview final : public StoreReview {
public:
    explicit DesktopStoreReview(std::function<double()> now);
    ~DesktopStoreReview() override;

    // Headless runs have nobody to answer: the dialog then dismisses itself after this long.
    std::optional<double> dismissByItselfAfter;

    std::unique_ptr<ReviewClient> createClient() override;

    const ReviewDialogState& dialog() const { return dialog_; }
    // The player's choices.
    void chooseStars(int stars);
    bool submit();  // needs stars chosen
    void dismiss();
    // Ratings the player submitted, for tools.
    const std::vector<int>& submitted() const { return submitted_; }

    // Grants the requests made before this frame; called once a frame.
    void tick();

    struct Pending;

private:
    friend class DesktopReviewClient;
    void closeDialog();

    std::function<double()> now_;
    ReviewDialogState dialog_;
    std::vector<std::shared_ptr<Pending>> flows_;
    std::shared_ptr<Pending> launch_;
    std::vector<int> submitted_;
    int nextTicket_ = 1;
};

}  // namespace sb
