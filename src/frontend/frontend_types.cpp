/*
 * Hands the type descriptions of the front end's components (menus, settings, loading and
 * selection screens) to the type registry that the caller passes in. The function keeps no state
 * of its own and builds no component, so calling it only fills the registry. Each typeOf needs its
 * class visible, so a component added to this list also needs its header included above.
 */
#include "frontend/frontend_types.h"

#include "frontend/AudioManagerMM.h"
#include "frontend/GhostSetting.h"
#include "frontend/LevelMedals.h"
#include "frontend/LevelSelectionHandler.h"
#include "frontend/LoadingTips.h"
#include "frontend/MainMenuHandler.h"
#include "frontend/PrivacyAgePolicy.h"
#include "frontend/SceneLoader.h"
#include "frontend/SettingPanelNew.h"
#include "frontend/SettingsHandler.h"
#include "frontend/SplashLoader.h"
#include "frontend/VehicleSelectionHandler.h"

namespace frontend {

void registerTypes(sb::TypeRegistry& registry) {
    registry.add(sb::typeOf<AudioManagerMM>());
    registry.add(sb::typeOf<GhostSetting>());
    registry.add(sb::typeOf<LevelMedals>());
    registry.add(sb::typeOf<LevelSelectionHandler>());
    registry.add(sb::typeOf<LoadingTips>());
    registry.add(sb::typeOf<MainMenuHandler>());
    registry.add(sb::typeOf<PrivacyAgePolicy>());
    registry.add(sb::typeOf<SceneLoader>());
    registry.add(sb::typeOf<SettingPanelNew>());
    registry.add(sb::typeOf<SettingsHandler>());
    registry.add(sb::typeOf<SplashLoader>());
    registry.add(sb::typeOf<VehicleSelectionHandler>());
}

}  // namespace frontend
