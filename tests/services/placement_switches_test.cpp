/*
 * Checks that FirebaseInit's registered switches start on in a new World and keep a changed value
 * across scene loads, with no FirebaseInit object in either scene.
 */
#include <gtest/gtest.h>

#include "services/FirebaseInit.h"

using namespace sb;

TEST(PlacementSwitches, AllOnAtStartAndUntouchedBySceneLoads) {
    World world;
    const TypeInfo& type = typeOf<FirebaseInit>();
    // The twelve switches with a remote key plus adShow_modeSelection, which has none.
    ASSERT_EQ(type.statics.size(), 13u);
    for (auto& s : type.statics) {
        SCOPED_TRACE(s.name);
        EXPECT_TRUE(s.name.starts_with("adShow_"));
        EXPECT_TRUE(*static_cast<bool*>(s.locate(world)));
    }

    world.scenes().add("A", [](Scene&) {});
    world.scenes().add("B", [](Scene&) {});
    world.scenes().load("A");
    world.frame(1.0 / 60);
    FirebaseInit::adShow_banner() = false;
    world.scenes().load("B");
    world.frame(1.0 / 60);
    EXPECT_FALSE(FirebaseInit::adShow_banner());
    EXPECT_TRUE(FirebaseInit::adShow_modeSelection());
}
