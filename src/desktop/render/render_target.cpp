/*
 * Implements the two places a frame can go and the reading back of its pixels. Binding also sets
 * the viewport to the target's full size, so it has to come before drawing. Everything here,
 * destruction of an offscreen target included, needs the OpenGL context to be current.
 */
#include "desktop/render/render_target.h"

#include <cstring>
#include <stdexcept>

#include "desktop/window/gl_window.h"

namespace app {

std::vector<unsigned char> RenderTarget::readPixels() {
    bind();
    int w = width(), h = height();
    std::vector<unsigned char> bottomUp(static_cast<std::size_t>(w) * h * 4);
    // Rows are packed without padding, matching the buffer's w * 4 bytes per row whatever
    // alignment was set before.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glFinish();
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<unsigned char> topDown(bottomUp.size());
    std::size_t row = static_cast<std::size_t>(w) * 4;
    // OpenGL hands rows over from the bottom, so they are copied in reverse: with h = 3, row 0
    // comes from row 2.
    for (int y = 0; y < h; ++y) std::memcpy(&topDown[y * row], &bottomUp[(h - 1 - y) * row], row);
    return topDown;
}

void WindowTarget::bind() {
    // Framebuffer 0 is the window's own; the size is asked of the window on each bind, so a resize
    // is followed.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width(), height());
}
int WindowTarget::width() const { return window_.drawableWidth(); }
int WindowTarget::height() const { return window_.drawableHeight(); }
void WindowTarget::present() { window_.swap(); }

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // Checked once both attachments are in place, so an unusable size or format fails here and not
    // at the first draw.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("offscreen framebuffer is incomplete");
}

OffscreenTarget::~OffscreenTarget() {
    glDeleteRenderbuffers(1, &depth_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteFramebuffers(1, &framebuffer_);
}

void OffscreenTarget::bind() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

}  // namespace app
