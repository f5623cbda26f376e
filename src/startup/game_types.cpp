/*
 * Fills the global type registry layer by layer, the engine's types first, and holds the scene
 * order and fall tags as fixed data.
 */
#include "startup/game_types.h"

#include <memory>

#include "course/course_types.h"
#include "frontend/frontend_types.h"
#include "level/level_types.h"
#include "platform/engine_types.h"
#include "platform/physics/fall_watch.h"
#include "services/services_types.h"
#include "shared/shared_types.h"

namespace app {

void registerGameTypes() {
    sb::TypeRegistry& registry = sb::TypeRegistry::global();
    sb::registerEngineTypes(registry);
    shared::registerTypes(registry);
    services::registerTypes(registry);
    level::registerTypes(registry);
    course::registerTypes(registry);
    frontend::registerTypes(registry);
}

const std::vector<std::string>& gameBuildOrder() {
    // Built on the first call and shared by later ones, so the returned reference stays valid;
    // Splash has build index 0.
    static const std::vector<std::string> order{"Splash", "MainMenu", "GamePlay"};
    return order;
}

void provideFallVolumes(sb::World& world) { world.provide(std::make_shared<sb::FallVolumeTags>(sb::FallVolumeTags{{"gameover", "fail"}})); }

}  // namespace app
