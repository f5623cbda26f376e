#pragma once
// The components that take part in each phase of a frame: those waiting for their start,
// and those started and in play that get per-frame and late steps. A component is listed
// for a step only if its type has one of its own.

#include <cstdint>
#include <vector>

#include "platform/core/handle.h"

namespace sb {

class Component;

class FrameLists {
public:
    FrameLists();
    void queueStart(Component& c, std::uint64_t frame);
    void runStarts(std::uint64_t frame);
    void addStepper(Component& c);
    void removeStepper(Component& c);
    void runSteps();
    void runLateSteps();
    std::size_t stepperCount() const { return steps_.size(); }

private:
    // Components in the order they came into play; a removal leaves a hole, closed once no
    // pass is running over the list.
    struct StepList {
        std::int32_t Component::*slot;  // where each component keeps its place in this list
        std::vector<Component*> items;
        std::size_t holes = 0;

        void add(Component& c);
        void remove(Component& c, bool iterating);
        void compact();
        std::size_t size() const { return items.size() - holes; }
    };

    struct PendingStart {
        Component* component;
        Handle handle;
        std::uint64_t frame;
    };
    std::vector<PendingStart> starts_;
    StepList steps_;
    StepList lateSteps_;
    int iterating_ = 0;
};

}  // namespace sb
