#include <cstdio>

#include "app/check_scenes.h"
#include "app/headless_demo.h"
#include "app/options.h"
#include "app/script/script_command.h"

int main(int argc, char** argv) {
    app::Options options;
    if (auto code = app::parseOptions(argc, argv, options)) return *code;
    if (options.checkScenes) return app::runSceneCheck(options.sceneDir);
    if (!options.script.empty()) return app::runScriptCommand(options);
    if (!options.headless) {
        std::printf("The windowed game is not built yet; running the headless demo.\n");
        options.headless = true;
    }
    return app::runHeadlessDemo(options);
}
