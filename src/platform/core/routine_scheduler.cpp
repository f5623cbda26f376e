#include "platform/core/routine_scheduler.h"

#include <exception>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace sb {

namespace {
constexpr double kDueSlack = 1e-7;
}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries_)
        if (e.coroutine) e.coroutine.destroy();
}

bool RoutineScheduler::ownerInPlay(const Entry& e) const {
    return HandleTable::global().alive(e.ownerHandle) && e.owner->lifeEpoch() == e.ownerEpoch &&
           e.owner->object().activeInHierarchy();
}

void RoutineScheduler::start(Component& owner, Routine routine, std::uint64_t frame, double gameTime, double realTime) {
    Entry e{routine.release(), &owner, owner.handle(), owner.lifeEpoch(), RoutineWait::Kind::NextFrame, 0, frame, false};
    // The first stretch runs at once, up to the first wait.
    if (resume(e, frame, gameTime, realTime)) entries_.push_back(e);
}

bool RoutineScheduler::resume(Entry& e, std::uint64_t frame, double gameTime, double realTime) {
    e.coroutine.resume();
    auto& promise = e.coroutine.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& ex) {
            Log::error("Routine of " + e.owner->type().name + " failed: " + ex.what());
        } catch (...) {
            Log::error("Routine of " + e.owner->type().name + " failed");
        }
    }
    if (e.coroutine.done() || promise.error || !ownerInPlay(e)) {
        e.coroutine.destroy();
        e.coroutine = {};
        return false;
    }
    const RoutineWait& w = promise.wait;
    e.kind = w.kind;
    e.suspendedFrame = frame;
    e.until = w.kind == RoutineWait::Kind::GameTime   ? gameTime + w.seconds
              : w.kind == RoutineWait::Kind::RealTime ? realTime + w.seconds
                                                      : 0;
    return true;
}

void RoutineScheduler::stopAll(const Component& owner) {
    for (Entry& e : entries_)
        if (e.coroutine && e.ownerHandle == owner.handle()) {
            if (running_) {
                e.stopped = true;  // ended once the pass reaches it
            } else {
                e.coroutine.destroy();
                e.coroutine = {};
            }
        }
    if (!running_) std::erase_if(entries_, [](const Entry& e) { return !e.coroutine; });
}

void RoutineScheduler::run(std::uint64_t frame, double gameTime, double realTime) {
    running_ = true;
    // Routines started during this pass are appended and get their turn from the next frame.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry e = entries_[i];
        if (!e.coroutine) continue;
        bool keep;
        if (e.stopped || !ownerInPlay(e)) {
            e.coroutine.destroy();
            keep = false;
        } else {
            bool ready = false;
            if (e.suspendedFrame < frame) {
                switch (e.kind) {
                    case RoutineWait::Kind::NextFrame: ready = true; break;
                    case RoutineWait::Kind::GameTime: ready = gameTime + kDueSlack >= e.until; break;
                    case RoutineWait::Kind::RealTime: ready = realTime + kDueSlack >= e.until; break;
                    case RoutineWait::Kind::Operation: {
                        auto& op = e.coroutine.promise().wait.operation;
                        ready = !op || op->isDone();
                        break;
                    }
                }
            }
            keep = !ready || resume(e, frame, gameTime, realTime);
        }
        // entries_ may have grown (and moved) during the resume; the routine may have been
        // stopped from inside its own step.
        if (keep && entries_[i].stopped) {
            e.coroutine.destroy();
            keep = false;
        }
        if (!keep) e.coroutine = {};
        entries_[i] = e;
    }
    running_ = false;
    std::erase_if(entries_, [](const Entry& e) { return !e.coroutine; });
}

}  // namespace sb
