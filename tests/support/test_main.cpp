// The main() of every test program: the game's component types are registered before any
// test reads a scene, as the executable does at its start.
#include <gtest/gtest.h>

#include "startup/game_types.h"

int main(int argc, char** argv) {
    app::registerGameTypes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
