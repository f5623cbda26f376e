#pragma once
// Resumes waiting routines once their wait is over. A routine whose owner has been
// destroyed or deactivated since it started is destroyed without running another step.

#include <cstdint>
#include <vector>

#include "platform/core/routine.h"

namespace sb {

class Component;

class RoutineScheduler {
public:
    ~RoutineScheduler();
    void start(Component& owner, Routine routine, std::uint64_t frame, double gameTime, double realTime);
    void stopAll(const Component& owner);
    void run(std::uint64_t frame, double gameTime, double realTime);
    std::size_t size() const { return entries_.size() + incoming_.size(); }

    // Told by every component that has had routines: it has left play (its epoch moved on),
    // or its memory is being freed.
    void ownerLeftPlay(const Component& owner);
    void ownerGone(const Component& owner);

private:
    // 24 bytes: a pass reads every entry, so it stays small. The owner is kept in the
    // routine's promise; it is never dangling, as the entries of freed owners are dropped
    // before any owner is read again.
    struct Entry {
        Routine::Handle coroutine;
        double until;  // end of a timed wait
        std::uint32_t ownerEpoch;
        RoutineWait::Kind kind;
        bool stopped;
        Component* owner() const { return coroutine.promise().owner; }
    };
    struct Joining {
        Entry entry;
        std::uint64_t frame;  // started in this frame: first resumed in a later one
    };
    // Resumes one step; false when the routine is over (its frame is gone then).
    bool resume(Entry& e, double gameTime, double realTime);
    static bool waitIsOver(const Entry& e, double gameTime, double realTime);
    static void reportFailure(const Entry& e);
    static void end(Entry& e);
    bool ownerOutOfPlay(const Entry& e) const;
    // Ends the routines of owners that left play or were freed since the last sweep.
    void sweep();

    std::vector<Entry> entries_;
    // Newly started routines, in the order they started. They join entries_ at the first
    // pass of a later frame, so a pass never sees entries_ grow and no routine resumes in
    // the frame it started in.
    std::vector<Joining> incoming_;
    std::vector<const Component*> left_;
    std::vector<const Component*> gone_;
    std::uint64_t leftCount_ = 0;  // owners that have left play, ever
    Entry* resuming_ = nullptr;    // a routine running its first stretch, not yet in a list
    bool running_ = false;
};

}  // namespace sb
