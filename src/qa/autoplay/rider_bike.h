#pragma once
// The rider's bike in play: the object tagged "Player" with an enabled motorbike controller.
// Kept between frames while it stays so; looked for again a few times a second otherwise, so
// riding a scene of thousands of objects costs no search per frame. A search visits only the
// objects with a motorbike controller, gathered again when an object or component joins a
// scene: a bike not yet live (the intro, a countdown) costs no walk over the whole scene.

#include <vector>

#include "platform/core/world.h"
#include "platform/physics/motorbike_controller.h"

namespace app {

class RiderBikeFinder {
public:
    sb::MotorbikeController* find(sb::World& world);

private:
    sb::MotorbikeController* search(sb::World& world);

    sb::Ref<sb::MotorbikeController> bike_;
    std::uint64_t lastSearch_ = 0;
    bool searched_ = false;
    // The objects with a motorbike controller, the running scene's first, each in its scene's
    // order (as the world's finds walk them), and the scenes' marks when they were gathered.
    struct Gathered {
        const sb::Scene* scene = nullptr;
        std::uint64_t mark = 0;
    };
    Gathered running_, kept_;
    std::vector<sb::ObjectRef> withBike_;
};

// A search right now (tests and one-off reads).
sb::MotorbikeController* riderBike(sb::World& world);

}  // namespace app
