/*
 * Moves the intro's rider toward its target at constant speed and, at the start marker, sets off
 * the countdown timeline and the controller's delayed hand-over.
 */
#include "level/CutSceneScript.h"

#include <glm/geometric.hpp>

#include "level/GameplayController.h"
#include "shared/SceneLists.h"

void CutSceneScript::onStart() { game::show(game::entry(Dummy, GameplayController::vehicleIndex(), "Dummy"), true); }

void CutSceneScript::onStep() {
    if (!target) return;
    const sb::Vec3 from = transform().position();
    const sb::Vec3 to = target->transform().position();
    const sb::Vec3 gap = to - from;
    const float distance = glm::length(gap);
    // At speed 10 and a 0.02 s step, reach is 0.2; a gap of 5 is then covered by 0.2 / 5 = 0.04 of
    // its length.
    const float reach = speed * static_cast<float>(world().gameDelta());
    // Landing exactly on the target prevents overshoot, and the zero test keeps the division below
    // from a zero distance even if speed is negative.
    if (distance <= reach || distance <= 0)
        transform().setPosition(to);
    else
        transform().setPosition(from + gap * (reach / distance));
}

void CutSceneScript::onTriggerEntry(const sb::TriggerEntry& e) {
    if (e.tag != "startCube") return;
    if (animPlay) animPlay->setEnabled(true);
    if (auto* gc = GameplayController::instance().get())
        gc->Wait();
    else
        sb::Log::info("CutSceneScript: no level controller in this run, hand-over skipped");
}

void CutSceneScript::describe(sb::Describe<CutSceneScript>& d) {
    d.field("target", &CutSceneScript::target)
        .field("speed", &CutSceneScript::speed)
        .field("animPlay", &CutSceneScript::animPlay)
        .field("Dummy", &CutSceneScript::Dummy);
}
