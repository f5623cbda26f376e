// Build step: the checked binary cache of each content scene file (platform/core/scene_cache.h).
//
//   stuntbike_scene_cache SCENE.json CACHE
//
// A scene file with problems gets an empty cache, which no load uses: the game then reads the
// JSON and reports the problems as it always does, and the build goes on.
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/core/scene_cache.h"
#include "startup/game_types.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SCENE.json CACHE\n", argv[0]);
        return 2;
    }
    app::registerGameTypes();
    std::string error;
    if (sb::writeSceneCacheFile(argv[1], argv[2], error)) return 0;
    std::fprintf(stderr, "stuntbike_scene_cache: %s\n", error.c_str());
    std::ofstream empty(argv[2], std::ios::binary | std::ios::trunc);
    return empty ? 0 : 1;
}
