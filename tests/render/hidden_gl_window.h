#pragma once
// A test suite that draws: one hidden window (and so one GL context) opened for the whole
// suite, of the suite's picture size, closed with the video system after its last test.

#include <gtest/gtest.h>

#include <string>

#include "desktop/window/gl_window.h"
#include "desktop/window/sdl_video.h"

namespace sbtest {

template <int Width, int Height>
class HiddenGlWindowTest : public ::testing::Test {
protected:
    static constexpr int W = Width, H = Height;

    static void SetUpTestSuite() {
        ASSERT_EQ(app::startVideo(true), "");
        std::string error;
        window = app::GlWindow::open({"test", W, H, false, false}, error).release();
        ASSERT_NE(window, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
        app::stopVideo();
    }

    static inline app::GlWindow* window = nullptr;
};

}  // namespace sbtest
