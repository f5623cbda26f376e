/*
 * Hands the registry one type descriptor after another, each obtained from sb::typeOf for a
 * component class. The function keeps no state of its own: what it produces goes into the registry
 * passed in. The list is explicit, so a component missing from it is not registered here even
 * though its header is included and everything compiles.
 */
#include "course/course_types.h"

#include "course/AiControler.h"
#include "course/AutoMove.h"
#include "course/CamChange.h"
#include "course/CameraRotationHandler.h"
#include "course/CharacterController.h"
#include "course/CharacterSelectionHandler.h"
#include "course/CommonOnScreenControl.h"
#include "course/DriftCheck.h"
#include "course/GameButtonController.h"
#include "course/Gameplaytime.h"
#include "course/GizmosWayPointShower.h"
#include "course/PEDestoryTimed.h"
#include "course/Rotate.h"
#include "course/RotatingBarriers.h"
#include "course/RotatingBarriersZAxis.h"
#include "course/RotatingXAxis.h"
#include "course/SI_Spinner.h"
#include "course/SelfCameraConfig.h"
#include "course/TimeUPHandler.h"
#include "course/WayPointHandler.h"
#include "course/moveTowards.h"

namespace course {

void registerTypes(sb::TypeRegistry& registry) {
    // The entries follow the order of the includes above, which makes a gap easy to spot. A new
    // component takes both an include, since typeOf needs the class name declared, and an entry.
    registry.add(sb::typeOf<AiControler>());
    registry.add(sb::typeOf<AutoMove>());
    registry.add(sb::typeOf<CamChange>());
    registry.add(sb::typeOf<CameraRotationHandler>());
    registry.add(sb::typeOf<CharacterController>());
    registry.add(sb::typeOf<CharacterSelectionHandler>());
    registry.add(sb::typeOf<CommonOnScreenControl>());
    registry.add(sb::typeOf<DriftCheck>());
    registry.add(sb::typeOf<GameButtonController>());
    registry.add(sb::typeOf<Gameplaytime>());
    registry.add(sb::typeOf<GizmosWayPointShower>());
    registry.add(sb::typeOf<PEDestoryTimed>());
    registry.add(sb::typeOf<Rotate>());
    registry.add(sb::typeOf<RotatingBarriers>());
    registry.add(sb::typeOf<RotatingBarriersZAxis>());
    registry.add(sb::typeOf<RotatingXAxis>());
    registry.add(sb::typeOf<SI_Spinner>());
    registry.add(sb::typeOf<SelfCameraConfig>());
    registry.add(sb::typeOf<TimeUPHandler>());
    registry.add(sb::typeOf<WayPointHandler>());
    registry.add(sb::typeOf<moveTowards>());
}

}  // namespace course
