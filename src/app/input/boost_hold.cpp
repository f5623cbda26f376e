/*
 * Writes the held flag into every active, enabled GameButtonController, so a call with false
 * releases them again.
 */
#include "app/input/boost_hold.h"

#include "course/GameButtonController.h"

namespace app {

void holdBoostButtons(sb::World& world, bool held) {
    for (sb::SceneObject* o : world.allObjects())
        if (auto* buttons = o->getComponent<GameButtonController>(); buttons && buttons->isActiveAndEnabled()) buttons->pressed = held;
}

}  // namespace app
