#pragma once
// The components that take part in each phase of a frame: those waiting for their start,
// and those started and in play that get per-frame and late steps.

#include <cstdint>
#include <vector>

#include "platform/core/handle.h"

namespace sb {

class Component;

class FrameLists {
public:
    void queueStart(Component& c, std::uint64_t frame);
    void runStarts(std::uint64_t frame);
    void addStepper(Component& c);
    void removeStepper(Component& c);
    void runSteps();
    void runLateSteps();
    std::size_t stepperCount() const { return steppers_.size() - holes_; }

private:
    void compact();

    struct PendingStart {
        Component* component;
        Handle handle;
        std::uint64_t frame;
    };
    std::vector<PendingStart> starts_;
    std::vector<Component*> steppers_;
    std::size_t holes_ = 0;
    int iterating_ = 0;
};

}  // namespace sb
