/*
 * Adds the level behaviours' types to the registry it is given, one call per class, and keeps no
 * state itself.
 */
#include "level/level_types.h"

#include "level/BoardStandingText.h"
#include "level/CutSceneScript.h"
#include "level/FallsLeftText.h"
#include "level/GameplayController.h"
#include "level/LevelControlling.h"
#include "level/PlayerHandler.h"
#include "level/RideRecorder.h"
#include "level/StuckWatch.h"
#include "level/WayBackText.h"

namespace level {

// A behaviour added to this list needs its header included above, since typeOf is asked for the
// class by name.
void registerTypes(sb::TypeRegistry& registry) {
    registry.add(sb::typeOf<BoardStandingText>());
    registry.add(sb::typeOf<CutSceneScript>());
    registry.add(sb::typeOf<FallsLeftText>());
    registry.add(sb::typeOf<GameplayController>());
    registry.add(sb::typeOf<LevelControlling>());
    registry.add(sb::typeOf<PlayerHandler>());
    registry.add(sb::typeOf<RideRecorder>());
    registry.add(sb::typeOf<StuckWatch>());
    registry.add(sb::typeOf<WayBackText>());
}

}  // namespace level
