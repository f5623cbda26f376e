/*
 * Gives each review error code its name as constant text.
 */
#include "platform/review/store_review.h"

namespace sb {

const char* reviewErrorName(ReviewErrorCode c) {
    switch (c) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::StoreNotFound:
            return "StoreNotFound";
        case ReviewErrorCode::NotAllowed:
            return "NotAllowed";
        case ReviewErrorCode::Quota:
            return "Quota";
        case ReviewErrorCode::Internal:
            return "Internal";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

}  // namespace sb
