/*
 * Copies the held state into the `pressed` flag of the scene's GameButtonController objects, whose
 * own step then applies the boost. The list is rebuilt when the active scene differs from the
 * remembered one.
 */
#include "course/BoostHold.h"

#include "course/GameButtonController.h"

void BoostHold::apply(sb::World& world, bool held) {
    const sb::Scene* scene = world.scenes().active();
    if (scene != scene_) {
        scene_ = scene;
        buttons_.clear();
        for (sb::SceneObject* o : world.allObjects())
            for (auto* b : o->findComponents<GameButtonController>()) buttons_.emplace_back(b);
    }
    // Written on every call, so letting go clears the flag as surely as holding sets it.
    for (auto& ref : buttons_)
        if (GameButtonController* b = ref.get(); b && b->isLive()) b->pressed = held;
}
