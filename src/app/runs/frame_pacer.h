#pragma once
// The real time between frames of the windowed game. Vsync paces the frames; where the
// driver gives no vsync (or a minimised window shows nothing) frames are held to about the
// display rate by sleeping. The world clamps long steps (a breakpoint, a dragged window).

#include <cstdint>

namespace app {

class FramePacer {
public:
    explicit FramePacer(double targetSeconds = 1.0 / 60.0);
    // Waits out the rest of a frame that ran short, then returns the real step since the last call.
    double next();

private:
    double target_;
    std::uint64_t last_;
    double frequency_;
};

}  // namespace app
