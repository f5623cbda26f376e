#pragma once
// Resumes waiting routines once their wait is over. A routine whose owner has been
// destroyed or deactivated since it started is destroyed without running another step.

#include <cstdint>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace sb {

class Component;

class RoutineScheduler {
public:
    ~RoutineScheduler();
    void start(Component& owner, Routine routine, std::uint64_t frame, double gameTime, double realTime);
    void stopAll(const Component& owner);
    void run(std::uint64_t frame, double gameTime, double realTime);
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Routine::Handle coroutine;
        Component* owner;
        Handle ownerHandle;
        std::uint32_t ownerEpoch;
        RoutineWait::Kind kind;
        double until;
        std::uint64_t suspendedFrame;
        bool stopped = false;
    };
    // Resumes one step; false when the routine is over.
    bool resume(Entry& e, std::uint64_t frame, double gameTime, double realTime);
    bool ownerInPlay(const Entry& e) const;

    std::vector<Entry> entries_;
    bool running_ = false;
};

}  // namespace sb
