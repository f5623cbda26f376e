#pragma once
// Delayed calls of named operations, due in game time. A call belongs to its component:
// it keeps coming due while the component is disabled or its object inactive, and ends
// when the component is destroyed or cancels it.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/type_info.h"

namespace sb {

class Component;

class DelayedCalls {
public:
    void schedule(Component& owner, const OperationInfo& op, double due, double period);
    void cancel(const Component& owner);
    void cancel(const Component& owner, std::string_view operation);
    bool pending(const Component& owner, std::string_view operation) const;
    // Runs every call due at this game time; calls scheduled meanwhile wait for the next frame.
    void runDue(double gameTime);
    std::size_t size() const { return heap_.size(); }

private:
    struct Call {
        double due;
        std::uint64_t sequence;
        Component* owner;
        Handle ownerHandle;
        const OperationInfo* op;  // null once cancelled
        double period;            // 0: once
    };
    static bool later(const Call& a, const Call& b) { return a.due != b.due ? a.due > b.due : a.sequence > b.sequence; }

    std::vector<Call> heap_;
    std::uint64_t nextSequence_ = 0;
    // The call being run: cancelling it from inside itself stops its repetition.
    const Component* firingOwner_ = nullptr;
    const OperationInfo* firingOp_ = nullptr;
    bool firingCancelled_ = false;
};

}  // namespace sb
