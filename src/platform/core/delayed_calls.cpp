/*
 * Keeps calls in a binary heap with the earliest due time on top, ties broken by sequence number,
 * and runs those that have come due when runDue is called. Cancelling only marks an entry, which
 * is dropped when it reaches the top. While an operation runs, the firing members let cancel
 * recognise the call in progress, which has already left the heap.
 */
#include "platform/core/delayed_calls.h"

#include <algorithm>
#include <exception>

#include "platform/core/component.h"
#include "platform/core/log.h"

namespace sb {

namespace {
constexpr double kDueSlack = 1e-7;  // game time is a sum of float steps
}

void DelayedCalls::schedule(Component& owner, const OperationInfo& op, double due, double period) {
    heap_.push_back(Call{due, nextSequence_++, &owner, owner.handle(), &op, period});
    std::push_heap(heap_.begin(), heap_.end(), later);
}

void DelayedCalls::cancel(const Component& owner) {
    // Only op is cleared: erasing an entry here would break the heap order, which does not depend
    // on op.
    for (Call& c : heap_)
        if (c.ownerHandle == owner.handle()) c.op = nullptr;
    if (firingOwner_ == &owner) firingCancelled_ = true;
}

void DelayedCalls::cancel(const Component& owner, std::string_view operation) {
    for (Call& c : heap_)
        if (c.ownerHandle == owner.handle() && c.op && c.op->name == operation) c.op = nullptr;
    if (firingOwner_ == &owner && firingOp_ && firingOp_->name == operation) firingCancelled_ = true;
}

bool DelayedCalls::pending(const Component& owner, std::string_view operation) const {
    for (const Call& c : heap_)
        if (c.ownerHandle == owner.handle() && c.op && c.op->name == operation) return true;
    return false;
}

void DelayedCalls::runDue(double gameTime) {
    const std::uint64_t firstLater = nextSequence_;
    std::vector<Call> deferred;
    while (!heap_.empty() && heap_.front().due <= gameTime + kDueSlack) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        // Copied out before the call, since the operation may schedule more and reallocate the
        // heap.
        Call call = heap_.back();
        heap_.pop_back();
        if (!call.op || !HandleTable::global().alive(call.ownerHandle)) continue;
        if (call.sequence >= firstLater) {
            // Set aside rather than pushed back at once, which would put it on top again and loop
            // forever.
            deferred.push_back(call);
            continue;
        }
        firingOwner_ = call.owner;
        firingOp_ = call.op;
        firingCancelled_ = false;
        try {
            call.op->call(*call.owner, {});
        } catch (const std::exception& e) {
            Log::error("Delayed call " + call.owner->type().name + "." + call.op->name + " failed: " + e.what());
        }
        bool again = call.period > 0 && !firingCancelled_ && HandleTable::global().alive(call.ownerHandle);
        firingOwner_ = nullptr;
        firingOp_ = nullptr;
        if (again) {
            // Counting from the due time avoids drift: due 1.0 with period 0.5, run at 1.02, comes
            // due next at 1.5.
            call.due += call.period;
            call.sequence = nextSequence_++;
            // A repetition that is already due again waits for the next frame.
            deferred.push_back(call);
        }
    }
    for (Call& c : deferred) {
        heap_.push_back(c);
        std::push_heap(heap_.begin(), heap_.end(), later);
    }
}

}  // namespace sb
