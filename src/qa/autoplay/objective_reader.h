#pragma once
// The bots' hand on the objective panel that opens a ride of the rider-trigger flow: the world
// stands still under it until its OK is pressed. The riding bot presses at once; the human-like
// rider reads the panel first. The press goes through the button, as a player's does, so a
// recorded ride keeps it.

#include "platform/core/world.h"

namespace app {

class ObjectiveReader {
public:
    // Long enough for a person to read the panel's title and its two lines of text.
    static constexpr double kHumanReadingSeconds = 3;

    explicit ObjectiveReader(double readingSeconds = 0) : reading_(readingSeconds) {}

    // Once a frame in the input phase: presses the panel's OK once the panel has been up for
    // the reading time. That time is real time: game time stands still under the panel.
    void look(sb::World& world);

private:
    double reading_;
    double upFor_ = 0;
};

}  // namespace app
