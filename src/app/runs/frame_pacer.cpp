#include "app/runs/frame_pacer.h"

#include <SDL2/SDL.h>

namespace app {

FramePacer::FramePacer(double targetSeconds)
    : target_(targetSeconds), last_(SDL_GetPerformanceCounter()), frequency_(double(SDL_GetPerformanceFrequency())) {}

double FramePacer::next() {
    std::uint64_t now = SDL_GetPerformanceCounter();
    double elapsed = double(now - last_) / frequency_;
    // Frames far shorter than the target mean no vsync: sleep most of the rest.
    if (elapsed < target_ * 0.8) {
        SDL_Delay(static_cast<Uint32>((target_ - elapsed) * 1000.0));
        now = SDL_GetPerformanceCounter();
        elapsed = double(now - last_) / frequency_;
    }
    last_ = now;
    return elapsed;
}

}  // namespace app
