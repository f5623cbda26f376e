#include "startup/fresh_start.h"

#include "frontend/LoadingTips.h"
#include "level/GameplayController.h"
#include "services/FirebaseInit.h"

namespace app {

void resetProcessState() {
    GameplayController::gameWin = GameplayController::gameover = false;
    GameplayController::gamestarted = GameplayController::gameEnd = false;
    GameplayController::chance = 0;
    GameplayController::fromGamePlay = false;
    LoadingTips::shown = 0;
    for (auto& row : FirebaseInit::remoteSwitches()) *row.value = true;
}

}  // namespace app
