#include "platform/core/routine_scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/component.h"
#include "platform/core/log.h"

namespace sb {

namespace {
constexpr double kDueSlack = 1e-7;
}

// A routine starts only while its owner's object is active, and the owner's epoch moves on
// whenever it leaves play (its object deactivated, it or its object destroyed); a routine
// whose owner's epoch has moved on since it started is ended without another step.
//
// Owners report both leaving play and being freed, so a pass need not read every owner:
// owners that left between passes are swept before the next pass (freed ones without
// reading them), and only once some owner has left during a pass does the pass compare
// epochs for the rest of it.

RoutineScheduler::~RoutineScheduler() {
    sweep();
    for (Joining& j : incoming_) entries_.push_back(j.entry);
    for (Entry& e : entries_) {
        if (e.coroutine) e.owner()->routineHost_ = nullptr;
        end(e);
    }
}

void RoutineScheduler::end(Entry& e) {
    if (e.coroutine) e.coroutine.destroy();
    e.coroutine = {};
}

bool RoutineScheduler::ownerOutOfPlay(const Entry& e) const { return e.owner()->lifeEpoch() != e.ownerEpoch; }

void RoutineScheduler::ownerLeftPlay(const Component& owner) {
    left_.push_back(&owner);
    ++leftCount_;
}

void RoutineScheduler::ownerGone(const Component& owner) {
    gone_.push_back(&owner);
    if (!running_) return;
    // Freed in the middle of a pass: mark its routines so the pass never reads the owner.
    for (Entry& e : entries_)
        if (e.coroutine && e.owner() == &owner) e.stopped = true;
    if (resuming_ && resuming_->owner() == &owner) resuming_->stopped = true;
}

void RoutineScheduler::sweep() {
    if (left_.empty() && gone_.empty()) return;
    // Taken out first: ending a routine runs its frame's destructors, which may send more
    // notices; those wait for the next sweep (and make a running pass compare epochs).
    std::vector<const Component*> left, gone;
    left.swap(left_);
    gone.swap(gone_);
    std::sort(left.begin(), left.end());
    std::sort(gone.begin(), gone.end());
    auto settle = [&](Entry& e) {
        if (!e.coroutine) return;
        const Component* owner = e.owner();
        if (std::binary_search(gone.begin(), gone.end(), owner))
            end(e);
        else if (std::binary_search(left.begin(), left.end(), owner) && ownerOutOfPlay(e))
            end(e);
    };
    for (Entry& e : entries_) settle(e);
    for (Joining& j : incoming_) settle(j.entry);
    std::erase_if(entries_, [](const Entry& e) { return !e.coroutine; });
    std::erase_if(incoming_, [](const Joining& j) { return !j.entry.coroutine; });
}

void RoutineScheduler::start(Component& owner, Routine routine, std::uint64_t frame, double gameTime, double realTime) {
    // A new owner may sit where a freed one was: settle the freed one's routines first.
    if (std::find(gone_.begin(), gone_.end(), &owner) != gone_.end()) sweep();
    owner.routineHost_ = this;
    Entry e{routine.release(), 0, owner.lifeEpoch(), RoutineWait::Kind::NextFrame, false};
    e.coroutine.promise().owner = &owner;
    // The first stretch runs at once, up to the first wait. Outside entries_, it is found
    // through resuming_ by whatever stops it or frees its owner meanwhile.
    Entry* outer = resuming_;
    resuming_ = &e;
    bool waiting = resume(e, gameTime, realTime);
    resuming_ = outer;
    if (waiting) incoming_.push_back({e, frame});
}

void RoutineScheduler::reportFailure(const Entry& e) {
    try {
        std::rethrow_exception(e.coroutine.promise().error);
    } catch (const std::exception& ex) {
        Log::error("Routine of " + e.owner()->type().name + " failed: " + ex.what());
    } catch (...) {
        Log::error("Routine of " + e.owner()->type().name + " failed");
    }
}

inline bool RoutineScheduler::resume(Entry& e, double gameTime, double realTime) {
    const std::uint64_t leftBefore = leftCount_;
    e.coroutine.resume();
    auto& promise = e.coroutine.promise();
    if (e.stopped) [[unlikely]] {  // stopped, or its owner freed, during the step
        end(e);
        return false;
    }
    const RoutineWait& w = promise.wait;
    if (w.kind == RoutineWait::Kind::Finished) [[unlikely]] {
        if (promise.error) reportFailure(e);
        end(e);
        return false;
    }
    if (leftCount_ != leftBefore && ownerOutOfPlay(e)) [[unlikely]] {
        end(e);
        return false;
    }
    // Only what changed is written: a routine that waits frame after frame leaves its entry
    // untouched. Each pass visits an entry once, so a step that suspends cannot resume again
    // within the pass that ran it.
    if (e.kind != w.kind) e.kind = w.kind;
    if (w.kind == RoutineWait::Kind::GameTime)
        e.until = gameTime + w.seconds;
    else if (w.kind == RoutineWait::Kind::RealTime)
        e.until = realTime + w.seconds;
    return true;
}

inline bool RoutineScheduler::waitIsOver(const Entry& e, double gameTime, double realTime) {
    switch (e.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameTime:
            return gameTime + kDueSlack >= e.until;
        case RoutineWait::Kind::RealTime:
            return realTime + kDueSlack >= e.until;
        case RoutineWait::Kind::Operation: {
            const PendingWork* op = e.coroutine.promise().wait.operation;
            return !op || op->finished();
        }
        case RoutineWait::Kind::Finished:
            return true;
    }
    return true;
}

void RoutineScheduler::stopAll(const Component& owner) {
    // Entries of a freed owner at the same address may be ended too: they are over anyway.
    for (Entry& e : entries_) {
        if (!e.coroutine || e.owner() != &owner) continue;
        if (running_)
            e.stopped = true;  // ended once the pass reaches it (it may be the one running)
        else
            end(e);
    }
    if (resuming_ && resuming_->owner() == &owner) resuming_->stopped = true;
    for (Joining& j : incoming_)
        if (j.entry.coroutine && j.entry.owner() == &owner) end(j.entry);
    if (!running_) std::erase_if(entries_, [](const Entry& e) { return !e.coroutine; });
    std::erase_if(incoming_, [](const Joining& j) { return !j.entry.coroutine; });
}

void RoutineScheduler::run(std::uint64_t frame, double gameTime, double realTime) {
    const std::uint64_t leftAtStart = leftCount_;  // before the sweep: see sweep()
    sweep();
    // Routines started in earlier frames join; those started in this one wait for the next.
    if (!incoming_.empty()) {
        std::size_t kept = 0;
        for (Joining& j : incoming_) {
            if (j.frame < frame)
                entries_.push_back(j.entry);
            else
                incoming_[kept++] = j;
        }
        incoming_.resize(kept);
    }
    running_ = true;
    std::size_t ended = 0;
    // By index: a coroutine's step may start routines (they wait in incoming_) or stop some
    // (they are marked), but nothing is added to or removed from entries_ during the pass.
    for (std::size_t i = 0, n = entries_.size(); i < n; ++i) {
        Entry& e = entries_[i];
        if (!e.coroutine) [[unlikely]] {
            ++ended;
            continue;
        }
        if (e.stopped || (leftCount_ != leftAtStart && ownerOutOfPlay(e))) [[unlikely]] {
            end(e);
            ++ended;
            continue;
        }
        if (e.kind != RoutineWait::Kind::NextFrame && !waitIsOver(e, gameTime, realTime)) continue;
        if (!resume(e, gameTime, realTime)) ++ended;
    }
    running_ = false;
    if (ended) std::erase_if(entries_, [](const Entry& e) { return !e.coroutine; });
}

}  // namespace sb
