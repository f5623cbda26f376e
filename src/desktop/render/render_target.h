#pragma once
// Where frames go: the window's own surface, or a framebuffer object of a chosen size for
// offscreen pictures.

#include <vector>

#include <epoxy/gl.h>

namespace app {

class GlWindow;

class RenderTarget {
public:
    virtual ~RenderTarget() = default;
    virtual void bind() = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Shows the finished frame (the window swaps; offscreen keeps it to be read).
    virtual void present() {}
    // The frame's pixels, RGBA rows from the top.
    std::vector<unsigned char> readPixels();
};

class WindowTarget : public RenderTarget {
public:
    explicit WindowTarget(GlWindow& window) : window_(window) {}
    void bind() override;
    int width() const override;
    int height() const override;
    void present() override;

private:
    GlWindow& window_;
};

class OffscreenTarget : public RenderTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget() override;
    void bind() override;
    int width() const override { return width_; }
    int height() const override { return height_; }

private:
    int width_, height_;
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace app
