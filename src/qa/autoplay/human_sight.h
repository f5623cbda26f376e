#pragma once
// What the human-like rider sees of a ride: the drawn picture (the deepest live camera, at
// 16:9) and nothing else. Of its bike: where the chassis and wheels are drawn and the chassis'
// pitch, and whether a panel on screen covers it; of the course plane: the ground the bike can
// touch (the colliders its own collision filter meets), column by column a metre apart from a
// little behind the bike to as far ahead as any camera shows. A column in the picture with no
// such ground down to the picture's lower edge shows a drop. Whether a wheel touches is read
// off the picture too: a drawn wheel with ground drawn against it. Nothing here reads the
// physics' state (velocities, contacts, gravity): the rider works rates out from its own
// earlier sights. The scene's cameras and screen pictures are gathered once per scene and again
// when something joins it.

#include <vector>

#include "platform/core/world.h"
#include "qa/autoplay/human_rider.h"

namespace sb {
class MotorbikeController;
class ViewCamera;
class Image;
}  // namespace sb

namespace app {

class HumanSight {
public:
    Sight look(sb::World& world, const sb::MotorbikeController& bike);

    static constexpr float kAspect = 16.0f / 9.0f;
    static constexpr float kBehind = 10, kAhead = 70;  // metres of columns either side of the bike
    // A screen picture at least this opaque and this large (share of the screen) is a panel.
    static constexpr float kPanelOpacity = 0.6f, kPanelShare = 0.04f;

private:
    void gather(sb::World& world);
    sb::ViewCamera* drawnCamera();
    bool panelOver(glm::vec2 screenPoint) const;

    const sb::Scene* scene_ = nullptr;
    std::uint64_t mark_ = 0, keptMark_ = 0;
    bool gathered_ = false;
    std::vector<sb::Ref<sb::ViewCamera>> cameras_;
    std::vector<sb::Ref<sb::Image>> pictures_;
};

}  // namespace app
