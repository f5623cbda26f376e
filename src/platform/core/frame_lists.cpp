#include "platform/core/frame_lists.h"

#include <algorithm>

#include "platform/core/component.h"

namespace sb {

void FrameLists::queueStart(Component& c, std::uint64_t frame) { starts_.push_back({&c, c.handle(), frame}); }

void FrameLists::runStarts(std::uint64_t frame) {
    // Starts queued during this frame wait for the next one; a start may queue others.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        PendingStart p = starts_[i];
        if (p.frame >= frame) {
            starts_[kept++] = p;
            continue;
        }
        if (!HandleTable::global().alive(p.handle)) continue;
        Component& c = *p.component;
        c.startQueued_ = false;
        if (c.started_ || !c.isActiveAndEnabled()) continue;  // queued again when next enabled
        c.started_ = true;
        c.onStart();
        if (c.isActiveAndEnabled() && c.enableDelivered_) addStepper(c);
    }
    starts_.resize(kept);
}

void FrameLists::addStepper(Component& c) {
    if (c.stepSlot_ >= 0) return;
    c.stepSlot_ = static_cast<std::int32_t>(steppers_.size());
    steppers_.push_back(&c);
}

void FrameLists::removeStepper(Component& c) {
    if (c.stepSlot_ < 0) return;
    steppers_[static_cast<std::size_t>(c.stepSlot_)] = nullptr;
    c.stepSlot_ = -1;
    ++holes_;
    if (!iterating_) compact();
}

void FrameLists::compact() {
    if (holes_ == 0) return;
    std::size_t kept = 0;
    for (Component* c : steppers_) {
        if (!c) continue;
        c->stepSlot_ = static_cast<std::int32_t>(kept);
        steppers_[kept++] = c;
    }
    steppers_.resize(kept);
    holes_ = 0;
}

void FrameLists::runSteps() {
    ++iterating_;
    // Steppers added during the loop (a start elsewhere) join from the next frame on.
    const std::size_t n = steppers_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = steppers_[i]) c->onStep();
    --iterating_;
    compact();
}

void FrameLists::runLateSteps() {
    ++iterating_;
    const std::size_t n = steppers_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = steppers_[i]) c->onLateStep();
    --iterating_;
    compact();
}

}  // namespace sb
