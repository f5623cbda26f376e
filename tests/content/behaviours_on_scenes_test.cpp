// Every behaviour of the game's layers stands on one of the content scenes at least, so that
// each is met in play and not only in the tests: the few that have no place on a scene say why.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "course/course_types.h"
#include "frontend/frontend_types.h"
#include "level/level_types.h"
#include "platform/core/scene_file.h"
#include "services/services_types.h"
#include "shared/shared_types.h"
#include "startup/game_types.h"

namespace {

const std::filesystem::path kScenes = std::filesystem::path(STUNTBIKE_SOURCE_DIR) / "content/scenes";

// Behaviours no scene carries, and why.
const std::map<std::string, std::string> kOffTheScenes = {
    {"PrefsHandler", "its accessors are static: no instance is needed"},
    {"CharacterController", "its data is used nowhere in the game"},
    {"CharacterSelectionHandler", "no fields and nothing it does: nothing for a scene to carry"},
};

TEST(Behaviours, EachStandsOnAContentScene) {
    app::registerGameTypes();
    sb::TypeRegistry game;
    shared::registerTypes(game);
    services::registerTypes(game);
    level::registerTypes(game);
    course::registerTypes(game);
    frontend::registerTypes(game);

    std::set<std::string> carried;
    int scenes = 0;
    for (auto& e : std::filesystem::directory_iterator(kScenes)) {
        if (e.path().extension() != ".json") continue;
        ++scenes;
        sb::SceneFileContents contents = sb::readSceneFile(e.path());
        ASSERT_TRUE(contents.problems.empty()) << e.path();
        for (auto& o : contents.objects)
            for (auto& c : o->components()) carried.insert(c->type().name);
    }
    EXPECT_EQ(scenes, 4);
    ASSERT_GT(game.all().size(), 40u);
    for (const sb::TypeInfo* type : game.all()) {
        bool off = kOffTheScenes.contains(type->name);
        EXPECT_NE(carried.contains(type->name), off)
            << type->name << (off ? " is on a scene: take it off the list of those that are not" : " stands on no content scene");
    }
}

}  // namespace
