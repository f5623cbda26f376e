#pragma once
// The loading screen, a panel of the main-menu scene: 1.2 s after it is asked to load it
// prepares the scene with a held-back load, fills its bar with the progress, and at 0.9 asks
// once for the loading screen's interstitial and offers the tap-to-continue button, which
// switches to the loaded scene.

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class SceneLoader : public sb::Behaviour {
    SB_COMPONENT(SceneLoader)
public:
    std::shared_ptr<sb::SceneLoad> asyncOperation;  // the pending held-back load; none before it starts
    sb::Ref<sb::Image> fillImageBar1;
    sb::ObjectRef tapToContinueBtn;  // hidden in the scene until loading completes
    sb::ObjectRef loadingCircle;     // shown in the scene while loading
    bool adflag = false;             // the interstitial step has been taken
    std::string sceneName;

    void onStart() override;

    void LoadScene(std::string name);
    void TabToContinue();

    // Loads `sceneName`: for callers that set it themselves (the level list).
    void StartLoading();

    static void describe(sb::Describe<SceneLoader>& d);

private:
    sb::Routine LoadAsynchronously();
};
