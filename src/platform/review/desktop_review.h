#pragma once
// The desktop stand-in for the store's review service: a star-rating dialog over the game, as a
// model the window draws and feeds clicks into. A flow request is granted a frame later; a launch
// opens the dialog and ends when the player submits or dismisses it. As the platforms' own
// in-app review does, the store keeps its dialog rare: a launch ends at once, not shown, while
// a dialog is open, once the player has rated, within the quiet days after the dialog was last
// shown, and while the game shows a rating panel of its own. What the player chose stays with
// the "store" (the model and its memory file); the game never learns it.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/review/review_memory.h"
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
    // The calendar the quiet days are counted on (the system's clock unless given).
    std::function<std::chrono::system_clock::time_point()> wallClock;
    // Days after a shown dialog during which no other one shows (0: none).
    double quietDays = 90;
    // Whether the game shows a rating panel of its own now; none given: never.
    std::function<bool()> ratingPanelShowing;

    // Remembers the player in this file from now on, starting from what it holds (empty: for
    // this run only).
    void keepMemoryIn(const std::filesystem::path& file);
    const ReviewMemory& memory() const { return memory_; }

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
    // Why a launch now shows no dialog, or empty when it shows one.
    std::string whyNotShown();
    void remember();

    std::function<double()> now_;
    ReviewDialogState dialog_;
    std::vector<std::shared_ptr<Pending>> flows_;
    std::shared_ptr<Pending> launch_;
    std::vector<int> submitted_;
    int nextTicket_ = 1;
    ReviewMemory memory_;
    std::filesystem::path memoryFile_;
};

}  // namespace sb
