/*
 * Opens an SDL window with its OpenGL context and owns both until destruction. SDL's video must be
 * started before open is called, as the context attributes are set through it. The object is
 * handed over only when window and context both exist; after a failed step the unique pointer
 * destroys it, and the destructor releases just what was made.
 */
#include "desktop/window/gl_window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

namespace app {

std::unique_ptr<GlWindow> GlWindow::open(const WindowSpec& spec, std::string& error) {
    // The attributes must precede the window, because SDL chooses its pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<GlWindow> w(new GlWindow);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= spec.visible ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN;
    w->window_ = SDL_CreateWindow(spec.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, spec.width, spec.height, flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // The swap interval set below applies to the current context.
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // Adaptive vsync where the driver has it, else plain vsync; pacing falls back to a sleep.
    if (spec.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!spec.vsync) SDL_GL_SetSwapInterval(0);
    if (spec.visible) SDL_SetWindowMinimumSize(w->window_, 320, 180);
    return w;
}

GlWindow::~GlWindow() {
    // The context goes before the window it was made for; either can be null after a failed open.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

int GlWindow::drawableWidth() const {
    int w = 0, h = 0;
    // Asked of SDL at each call, so the answer follows resizing and fullscreen changes.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int GlWindow::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void GlWindow::swap() { SDL_GL_SwapWindow(window_); }

void GlWindow::toggleFullscreen() {
    fullscreen_ = !fullscreen_;
    // The desktop kind of fullscreen covers the screen without changing the display mode; 0
    // returns to a window.
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

std::string GlWindow::describeContext() const {
    auto text = [](GLenum e) {
        // Null comes back on an error, and a std::string must not be built from null.
        const GLubyte* s = glGetString(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_VERSION) + ", " + text(GL_RENDERER);
}

}  // namespace app
