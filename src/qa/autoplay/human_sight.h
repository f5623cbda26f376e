#pragma once
// What the human-like rider sees of a ride: its bike, and the ground of the course plane
// inside the picture the drawn camera makes (the deepest live camera, at 16:9), column by
// column a metre apart from a little behind the bike to as far ahead as any camera shows.
// Ground is what stands fixed and solid; a column in the picture with no ground under it
// shows a drop. The scene's cameras are gathered once per scene.

#include <vector>

#include "platform/core/world.h"
#include "qa/autoplay/human_rider.h"

namespace sb {
class MotorbikeController;
class ViewCamera;
}  // namespace sb

namespace app {

class HumanSight {
public:
    Sight look(sb::World& world, const sb::MotorbikeController& bike);

    static constexpr float kAspect = 16.0f / 9.0f;
    static constexpr float kBehind = 10, kAhead = 70;  // metres of columns either side of the bike

private:
    sb::ViewCamera* drawnCamera(sb::World& world);

    const sb::Scene* scene_ = nullptr;
    bool gathered_ = false;
    std::vector<sb::Ref<sb::ViewCamera>> cameras_;
};

}  // namespace app
