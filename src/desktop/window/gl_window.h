#pragma once
// A window with an OpenGL 3.3 core context (through libepoxy). A hidden one serves offscreen
// drawing, where frames go to a framebuffer object of their own size.

#include <memory>
#include <string>

struct SDL_Window;

namespace app {

struct WindowSpec {
    std::string title = "Stuntbike";
    int width = 1280;
    int height = 720;
    bool visible = true;  // false: hidden, for offscreen drawing
    bool vsync = true;
};

class GlWindow {
public:
    // Null with the reason in error when no window or context could be made.
    static std::unique_ptr<GlWindow> open(const WindowSpec& spec, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;

    SDL_Window* sdl() const { return window_; }
    // Size of the drawing surface in pixels (differs from the window size on high-density screens).
    int drawableWidth() const;
    int drawableHeight() const;
    void swap();
    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    // "4.5 (Core Profile) Mesa 22.3.6, llvmpipe (LLVM 15.0.6, 256 bits)"
    std::string describeContext() const;

private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
};

}  // namespace app
