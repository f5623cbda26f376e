#pragma once
// The store's review service: the store alone decides whether its review dialog is shown, and
// never says what the player did.

#include <memory>
#include <optional>
#include <string>

#include "platform/core/routine.h"

namespace sb {

enum class ReviewErrorCode { NoError, StoreNotFound, NotAllowed, Quota, Internal };
const char* reviewErrorName(ReviewErrorCode c);

// The store's permission for one review flow.
struct ReviewTicket {
    std::string id;
};

// Ends with an error code and, without error, a ticket.
class ReviewFlowRequest : public PendingWork {
public:
    virtual ReviewErrorCode error() const = 0;
    virtual std::optional<ReviewTicket> ticket() const = 0;
};

// Ends when the store's review dialog has finished or was not shown.
class ReviewLaunch : public PendingWork {
public:
    virtual ReviewErrorCode error() const = 0;
};

// A client ready for one request.
class ReviewClient {
public:
    virtual ~ReviewClient() = default;
    virtual std::shared_ptr<ReviewFlowRequest> requestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewLaunch> launchReviewFlow(const ReviewTicket& ticket) = 0;
};

class StoreReview {
public:
    virtual ~StoreReview() = default;
    virtual std::unique_ptr<ReviewClient> createClient() = 0;
};

}  // namespace sb
