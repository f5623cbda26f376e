// A mesh whose equal corners are stored once and drawn by index gives the pixels of the same
// triangles each drawn with corners of its own, with fewer corners for the renderer to shade.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "desktop/render/geometry/shapes.h"
#include "desktop/render/gl_program.h"
#include "desktop/render/gpu_mesh.h"
#include "desktop/render/render_target.h"
#include "desktop/render/scene_shaders.h"

#include "hidden_gl_window.h"

namespace {

// Template arguments for the window's size. Inside the fixture, W and H name the base class's
// members, which hold the same values.
constexpr int W = 320, H = 180;

// Each call of drawn makes its own target and program, so two pictures differ only through the
// mesh passed in. The GL context is shared by the whole suite.
class GpuMeshDrawing : public sbtest::HiddenGlWindowTest<W, H> {
protected:
    // The mesh drawn turned and lit as the 3D view draws meshes, at a few places and turns.
    std::vector<unsigned char> drawn(const app::GpuMesh& mesh) {
        app::OffscreenTarget target(W, H);
        target.bind();
        glViewport(0, 0, W, H);
        glClearColor(0.3f, 0.35f, 0.4f, 1);
        // The farthest depth, so that whatever lies within the view passes the first depth test.
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        // At equal depth the later fragment wins, so the order of the triangles can matter to the
        // pixels.
        glDepthFunc(GL_LEQUAL);
        app::GlProgram program("mesh", app::shaders::kMeshVertex, app::shaders::kMeshFragment);
        program.use();
        glm::vec3 eye(0.3f, 1.2f, 4);
        // The cast keeps the aspect ratio from being an integer division, which would give 1
        // instead of about 1.78.
        program.set("uViewProjection",
                    glm::perspective(glm::radians(60.0f), float(W) / H, 0.1f, 100.0f) * glm::lookAt(eye, glm::vec3(0), glm::vec3(0, 1, 0)));
        program.set("uTowardsSun", glm::normalize(glm::vec3(0.4f, 0.8f, 0.3f)));
        program.set("uSunColor", glm::vec3(1, 0.95f, 0.85f));
        program.set("uSkyZenith", glm::vec3(0.3f, 0.5f, 0.9f));
        program.set("uSkyHorizon", glm::vec3(0.7f, 0.8f, 0.9f));
        program.set("uGroundBounce", glm::vec3(0.4f, 0.35f, 0.3f));
        program.set("uCamera", eye);
        program.set("uHaze", glm::vec2(2, 12));
        for (int i = 0; i < 5; ++i) {
            // From the first place to the last, x runs from -2.5 to 2.7, y from 0 to 0.8 and z
            // from 0 to -6, away from the eye.
            glm::mat4 model = glm::translate(glm::mat4(1), glm::vec3(-2.5f + 1.3f * float(i), 0.2f * float(i), -1.5f * float(i)));
            model = glm::scale(glm::rotate(model, 0.7f * float(i) + 0.3f, glm::normalize(glm::vec3(1, 2, 0.5f))),
                               glm::vec3(1 + 0.2f * float(i), 1, 0.8f));
            program.set("uModel", model);
            // The scale is uneven (1.8, 1, 0.8 at the last place), so the model matrix alone would
            // tilt normals off their surfaces; the inverse transpose keeps them perpendicular.
            program.set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(model))));
            program.set("uColor", glm::vec4(0.8f, 0.5f, 0.3f, 1));
            mesh.draw();
        }
        // The context outlives this call, so the depth test is not left on for the next drawing.
        glDisable(GL_DEPTH_TEST);
        return target.readPixels();
    }
};

TEST_F(GpuMeshDrawing, SharedCornersGiveThePixelsOfCornersOfTheirOwn) {
    struct Case {
        const char* name;
        app::MeshData data;
        // False leaves out only the check for fewer stored corners; the pixels are still compared.
        bool fewerCorners;
    };
    const std::vector<glm::vec2> hills{{-2, 0}, {-1, 0.4f}, {0, 0.1f}, {1, 0.9f}, {2, 0.3f}};
    const Case cases[] = {
        {"box", app::shapes::box(), true},
        {"cylinder", app::shapes::cylinder(), true},
        {"sphere", app::shapes::sphere(), false},
        {"tyre", app::shapes::tube(0.5f, 0.36f, 1, 24), true},
        {"ground", app::shapes::groundProfile(hills, -1, 1.5f), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::GpuMesh shared(c.data), own(c.data, app::GpuMesh::Corners::OwnCorners);
        // Sharing changes what is stored, not what is drawn: two triangles with a common edge draw
        // six corners either way, but can be stored as four.
        EXPECT_EQ(shared.drawnCorners(), own.drawnCorners());
        EXPECT_EQ(own.storedCorners(), own.drawnCorners());
        if (c.fewerCorners) {
            EXPECT_LT(shared.storedCorners(), own.storedCorners());
        }
        std::vector<unsigned char> expected = drawn(own);
        // Compared byte for byte, with no tolerance.
        EXPECT_EQ(drawn(shared), expected);
        // An empty mesh leaves the bare background; without this check, two blank pictures would
        // pass as equal.
        EXPECT_NE(expected, drawn(app::GpuMesh(app::MeshData{})));  // the mesh shows
    }
}

}  // namespace
