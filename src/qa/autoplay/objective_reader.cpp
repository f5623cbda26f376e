#include "qa/autoplay/objective_reader.h"

#include "platform/ui/button.h"
#include "shared/UiObjectController.h"

namespace app {

void ObjectiveReader::look(sb::World& world) {
    // The registered registry only: a scene without one (the level-controller flow) costs no search.
    UiObjectController* ui = UiObjectController::instance().get();
    sb::SceneObject* panel = ui ? ui->objectivePanel.get() : nullptr;
    if (!panel || !panel->liveInScene()) {
        upFor_ = 0;
        return;
    }
    if (upFor_ < reading_) {
        upFor_ += world.realDeltaTime();
        return;
    }
    sb::Button* ok = panel->findComponentBelow<sb::Button>();
    if (!ok || !ok->canBePressed()) return;
    ok->press();
    upFor_ = 0;
}

}  // namespace app
