/*
 * Runs the start, step and late-step phases over lists of components. A queued component gets
 * onStart in a later frame and, if still in play afterwards, joins the step lists its type asks
 * for. Each component stores its index in each list, so removal needs no search; during a pass it
 * leaves a null, and compact closes the gaps once the outermost pass ends.
 */
#include "platform/core/frame_lists.h"

#include <algorithm>

#include "platform/core/component.h"

namespace sb {

FrameLists::FrameLists() : steps_{&Component::stepSlot_, {}, 0}, lateSteps_{&Component::lateStepSlot_, {}, 0} {}

void FrameLists::queueStart(Component& c, std::uint64_t frame) { starts_.push_back({&c, c.handle(), frame}); }

void FrameLists::runStarts(std::uint64_t frame) {
    // Starts queued during this frame wait for the next one; a start may queue others.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        // Copied, and reached by index, because onStart may queue more and reallocate the vector.
        PendingStart p = starts_[i];
        // A start queued in frame 5 runs in frame 6. kept never passes i, so moving entries down
        // overwrites only handled ones.
        if (p.frame >= frame) {
            starts_[kept++] = p;
            continue;
        }
        if (!HandleTable::global().alive(p.handle)) continue;
        Component& c = *p.component;
        c.startQueued_ = false;
        if (c.started_ || !c.isLive()) continue;  // queued again when next enabled
        c.started_ = true;
        c.onStart();
        if (c.isLive() && c.enableDelivered_) addStepper(c);
    }
    starts_.resize(kept);
}

void FrameLists::StepList::add(Component& c) {
    std::int32_t& at = c.*slot;
    if (at >= 0) return;
    at = static_cast<std::int32_t>(items.size());
    items.push_back(&c);
}

void FrameLists::StepList::remove(Component& c, bool iterating) {
    std::int32_t& at = c.*slot;
    if (at < 0) return;
    // With a, b, c listed, removing b during a pass gives a, null, c, so no index shifts under the
    // loop; compact later moves c to slot 1.
    items[static_cast<std::size_t>(at)] = nullptr;
    at = -1;
    ++holes;
    if (!iterating) compact();
}

void FrameLists::StepList::compact() {
    if (holes == 0) return;
    std::size_t kept = 0;
    for (Component* c : items) {
        if (!c) continue;
        c->*slot = static_cast<std::int32_t>(kept);
        items[kept++] = c;
    }
    items.resize(kept);
    holes = 0;
}

void FrameLists::addStepper(Component& c) {
    const TypeInfo& type = c.type();
    if (type.steps) steps_.add(c);
    if (type.lateSteps) lateSteps_.add(c);
}

void FrameLists::removeStepper(Component& c) {
    steps_.remove(c, iterating_ > 0);
    lateSteps_.remove(c, iterating_ > 0);
}

void FrameLists::runSteps() {
    ++iterating_;
    // Steppers added during the loop (a start elsewhere) join from the next frame on.
    const std::size_t n = steps_.items.size();
    // Each slot is read at its turn, so a component removed earlier in the pass is skipped.
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = steps_.items[i]) c->onStep();
    --iterating_;
    if (!iterating_) {
        steps_.compact();
        lateSteps_.compact();
    }
}

void FrameLists::runLateSteps() {
    ++iterating_;
    const std::size_t n = lateSteps_.items.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = lateSteps_.items[i]) c->onLateStep();
    --iterating_;
    if (!iterating_) {
        // A late step may have removed components from either list, so both are closed up.
        steps_.compact();
        lateSteps_.compact();
    }
}

}  // namespace sb
