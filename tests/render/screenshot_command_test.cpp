// The --screenshot command end to end, with no display named: a PNG of the asked size that
// shows the scene, from its very first frame (--at 0) on.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <array>
#include <filesystem>
#include <string>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

class ScreenshotCommand : public testing::TestWithParam<const char*> {};

TEST_P(ScreenshotCommand, WritesAPictureOfTheSceneWithoutADisplay) {
    sbtest::TempFolder folder("shot");
    std::filesystem::path out = folder / "shot.png";
    sbtest::ProgramRun run =
        sbtest::runGame("--screenshot " + sbtest::shellWord(out) + " --at " + GetParam() + " --width 320 --height 180 --scene " +
                        sbtest::shellWord(std::string(STUNTBIKE_SOURCE_DIR) + "/tests/fixtures/WidgetGallery.json"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    SDL_Surface* loaded = IMG_Load(out.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 320);
    EXPECT_EQ(rgba->h, 180);
    auto pixel = [&](int x, int y) {
        const auto* p = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    // The gallery's cream panel in the middle (between its widgets), its dark backdrop at the edge.
    auto panel = pixel(160, 128), edge = pixel(4, 90);
    EXPECT_GT(panel[0], 220);
    EXPECT_GT(panel[1], 220);
    EXPECT_LT(edge[0], 60);
    EXPECT_EQ(edge[3], 255);  // opaque
    SDL_FreeSurface(rgba);
}

// 0: the frame right after the scene went live, not the empty world drawn before it.
INSTANTIATE_TEST_SUITE_P(AtSeconds, ScreenshotCommand, testing::Values("0", "0.5"),
                         [](const auto& info) { return info.index == 0 ? std::string("First") : std::string("Later"); });

}  // namespace
