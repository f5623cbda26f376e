/*
 * Enters the shared component types in the registry handed in; the coin, sound setting and showing
 * helpers are not components and have no entry.
 */
#include "shared/shared_types.h"

#include "shared/AudioManagerGP.h"
#include "shared/PrefsHandler.h"
#include "shared/UiObjectController.h"
#include "shared/VehiclePowers.h"

namespace shared {

void registerTypes(sb::TypeRegistry& registry) {
    registry.add(sb::typeOf<AudioManagerGP>());
    registry.add(sb::typeOf<PrefsHandler>());
    registry.add(sb::typeOf<UiObjectController>());
    registry.add(sb::typeOf<VehiclePowers>());
}

}  // namespace shared
