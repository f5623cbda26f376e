// The 2D layer's gathering changes how a frame is drawn, never what it shows: a frame drawn at
// once (shapes merged into fewer draws, hidden ones dropped, dimmers cut around opaque panels)
// gives the same pixels as its shapes drawn one by one, in fewer draws.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "desktop/render/render_target.h"
#include "desktop/render/ui_batch.h"
#include "desktop/window/gl_window.h"
#include "desktop/window/sdl_video.h"

#include "hidden_gl_window.h"

namespace {

constexpr int W = 320, H = 180;

// A picture whose texels all differ, so that smoothing and texture coordinates show;
// `corner`: transparent rounded corners of that radius (a panel); `alpha` of the rest.
std::unique_ptr<app::GlTexture> picture(int w, int h, int corner = 0, unsigned char alpha = 255) {
    std::vector<unsigned char> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<unsigned char>(x * 255 / w);
            p[1] = static_cast<unsigned char>(y * 255 / h);
            p[2] = static_cast<unsigned char>((x * 7 + y * 13) % 256);
            float dx = std::max({float(corner - x) - 0.5f, float(x - (w - 1 - corner)) - 0.5f, 0.0f});
            float dy = std::max({float(corner - y) - 0.5f, float(y - (h - 1 - corner)) - 0.5f, 0.0f});
            p[3] = corner > 0 && std::hypot(dx, dy) > float(corner) ? 0 : alpha;
        }
    return app::GlTexture::fromPixels(px.data(), w, h);
}

struct Shape {
    const app::GlTexture* texture;
    app::PixelRect rect;
    glm::vec4 color;
};

class UiBatchDrawing : public sbtest::HiddenGlWindowTest<W, H> {
protected:
    void SetUp() override {
        batch = std::make_unique<app::UiBatch>();
        const unsigned char opaqueWhite[4] = {255, 255, 255, 255};
        white = app::GlTexture::fromPixels(opaqueWhite, 1, 1, false);
        tile = picture(32, 28, 0, 200);
        icon = picture(16, 16, 0, 160);
        panel = picture(64, 48, 10);
        ground = picture(20, 12);
    }

    // The shapes drawn as one frame, or each as a frame of its own, over the same grey.
    std::vector<unsigned char> drawn(const std::vector<Shape>& shapes, bool oneByOne) {
        app::OffscreenTarget target(W, H);
        target.bind();
        glClearColor(0.3f, 0.35f, 0.4f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        if (oneByOne) {
            for (const Shape& s : shapes) {
                batch->begin(W, H);
                batch->quad(*s.texture, s.rect, {}, s.color);
                batch->end();
            }
        } else {
            batch->begin(W, H);
            for (const Shape& s : shapes) batch->quad(*s.texture, s.rect, {}, s.color);
            batch->end();
        }
        return target.readPixels();
    }

    // Ten tiles, each a tile, a label over it and an icon in its corner, none touching another.
    std::vector<Shape> tiles() const {
        std::vector<Shape> out;
        for (int i = 0; i < 10; ++i) {
            float x = 10 + float(i % 5) * 60, y = 20 + float(i / 5) * 70;
            out.push_back({tile.get(), {x, y, 50, 44}, {0.9f, 0.6f, 0.2f, 1}});
            out.push_back({icon.get(), {x + 4, y + 4, 20, 20}, {1, 1, 1, 1}});
            out.push_back({white.get(), {x + 28, y + 30, 18, 8}, {0.1f, 0.1f, 0.2f, 0.7f}});
        }
        return out;
    }

    std::unique_ptr<app::UiBatch> batch;
    std::unique_ptr<app::GlTexture> white, tile, icon, panel, ground;
};

TEST_F(UiBatchDrawing, ShapesThatShareNoPixelShareADrawAndThePictureStays) {
    std::vector<Shape> shapes = tiles();
    EXPECT_EQ(drawn(shapes, false), drawn(shapes, true));
    drawn(shapes, false);
    EXPECT_EQ(batch->lastDrawCalls(), 3);
}

TEST_F(UiBatchDrawing, OverlappingShapesKeepTheirOrder) {
    // The icon lies over both tiles, the second tile over the first: no draw can take another.
    std::vector<Shape> shapes{{tile.get(), {40, 40, 80, 60}, {1, 1, 1, 1}},
                              {icon.get(), {60, 50, 100, 40}, {1, 1, 1, 0.8f}},
                              {tile.get(), {100, 60, 80, 60}, {0.5f, 1, 0.5f, 1}}};
    EXPECT_EQ(drawn(shapes, false), drawn(shapes, true));
    EXPECT_EQ(batch->lastDrawCalls(), 3);
}

TEST_F(UiBatchDrawing, WhatAnOpaquePictureOverEverythingHidesIsNotDrawn) {
    std::vector<Shape> shapes = tiles();
    shapes.push_back({ground.get(), {0, 0, W, H}, {1, 1, 1, 1}});
    shapes.push_back({icon.get(), {100, 80, 40, 40}, {1, 1, 1, 1}});
    EXPECT_EQ(drawn(shapes, false), drawn(shapes, true));
    EXPECT_TRUE(batch->coversTarget());
    EXPECT_EQ(batch->lastDrawCalls(), 2);
    // Seen through at all, it hides nothing.
    shapes[shapes.size() - 2].color.a = 0.99f;
    EXPECT_EQ(drawn(shapes, false), drawn(shapes, true));
    EXPECT_FALSE(batch->coversTarget());
}

TEST_F(UiBatchDrawing, ADimmerUnderAPanelIsCutAroundThePanelsOpaqueMiddle) {
    std::vector<Shape> shapes = tiles();
    shapes.push_back({white.get(), {0, 0, W, H}, {0, 0, 0, 0.6f}});
    shapes.push_back({panel.get(), {70.3f, 30.6f, 181.2f, 121.7f}, {1, 1, 1, 1}});
    shapes.push_back({icon.get(), {140, 70, 40, 40}, {1, 1, 1, 1}});
    EXPECT_EQ(drawn(shapes, false), drawn(shapes, true));
    ASSERT_EQ(batch->opaqueAreas().size(), 1u);
    const app::ScreenArea& a = batch->opaqueAreas()[0];
    EXPECT_GT(a.x0, 70.3f);
    EXPECT_LT(a.x1, 70.3f + 181.2f);
    EXPECT_GT(a.x1 - a.x0, 120);
    EXPECT_GT(a.y1 - a.y0, 70);
}

TEST(OpaqueMiddle, IsTheOpaqueBoxAboutAPicturesMiddle) {
    ASSERT_EQ(app::startVideo(true), "");
    std::string error;
    auto window = app::GlWindow::open({"test", 64, 64, false, false}, error);
    ASSERT_NE(window, nullptr) << error;
    struct Case {
        std::unique_ptr<app::GlTexture> texture;
        bool empty;
    };
    Case cases[] = {{picture(20, 12), false}, {picture(64, 48, 10), false}, {picture(64, 48, 0, 254), true}, {picture(6, 6), false}};
    for (const Case& c : cases) {
        const app::TexelBox& b = c.texture->opaqueMiddle();
        EXPECT_EQ(b.empty(), c.empty) << c.texture->width() << "x" << c.texture->height();
    }
    // An opaque picture is opaque to its edges; a rounded one keeps its corners out.
    EXPECT_EQ(cases[0].texture->opaqueMiddle().x1, 19);
    const app::TexelBox& rounded = cases[1].texture->opaqueMiddle();
    EXPECT_GT(rounded.x0, 0);
    EXPECT_LT(rounded.x1, 63);
    EXPECT_GT(rounded.x1 - rounded.x0, 40);
    window.reset();
    app::stopVideo();
}

}  // namespace
