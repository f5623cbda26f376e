// Every shape the game is built from bounds a solid with its fronts out, whichever way its
// outline runs: the 3D view skips the faces turned away from the camera on such meshes, which
// is only invisible if they are.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <tuple>
#include <utility>
#include <vector>

#include "desktop/render/geometry/shapes.h"

namespace {

using Outline = std::vector<glm::vec2>;

Outline reversed(Outline v) { return {v.rbegin(), v.rend()}; }

// A loop's track: a circle in (z, y) standing on the origin.
Outline loop(float radius, int points) {
    Outline v;
    for (int i = 0; i < points; ++i) {
        float a = 2 * std::numbers::pi_v<float> * float(i) / float(points);
        v.emplace_back(radius * std::sin(a), radius - radius * std::cos(a));
    }
    return v;
}

struct Solidity {
    // Edges run along more often one way than the other: none where the triangles close
    // round a solid (where two solids touch along an edge, it is run along twice each way).
    int unpairedEdges = 0;
    double volume = 0;  // positive when the fronts face out
};

// Corners are the same corner where their positions are equal to the bit (a pole, a seam);
// triangles with two corners the same cover nothing and are left out.
Solidity solidity(const app::MeshData& m) {
    std::map<std::tuple<float, float, float>, int> ids;
    std::vector<int> id;
    for (glm::vec3 p : m.positions) id.push_back(ids.try_emplace({p.x, p.y, p.z}, int(ids.size())).first->second);
    Solidity s;
    std::map<std::pair<int, int>, int> runs;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        glm::dvec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
        s.volume += glm::dot(a, glm::cross(b, c)) / 6;
        int t[3] = {id[m.indices[i]], id[m.indices[i + 1]], id[m.indices[i + 2]]};
        if (t[0] == t[1] || t[1] == t[2] || t[2] == t[0]) continue;
        for (int k = 0; k < 3; ++k) ++runs[{t[k], t[(k + 1) % 3]}];
    }
    for (auto& [edge, count] : runs) {
        auto back = runs.find({edge.second, edge.first});
        if (back == runs.end() || back->second != count) ++s.unpairedEdges;
    }
    return s;
}

TEST(DrawnShapes, EveryShapeBoundsASolidWithItsFrontsOutWhicheverWayItsOutlineRuns) {
    const Outline hills{{-2, 0}, {-1, 0.4f}, {0, 0.1f}, {1, 0.9f}, {2, 0.3f}};
    const Outline ramp{{0, 0}, {2, 0.2f}, {4, 1}, {5, 2}};
    const Outline kicker{{0, 0}, {3, 0}, {3, 1.2f}, {1, 0.6f}};
    struct Case {
        const char* name;
        app::MeshData mesh;
    };
    const Case cases[] = {
        {"box", app::shapes::box({2, 0.5f, 3})},
        {"cylinder", app::shapes::cylinder(0.5f, 1, 24)},
        {"sphere", app::shapes::sphere(0.5f, 8, 12)},
        {"tyre", app::shapes::tube(0.5f, 0.36f, 1, 24)},
        {"half a tube", app::shapes::arc(2, 1.6f, 1, 0, std::numbers::pi_v<float>, 9)},
        {"ground", app::shapes::groundProfile(hills, -1, 1.5f)},
        // A bottom above the top at one point: the solid pinches to nothing there.
        {"ground between", app::shapes::groundBetween(hills, {-0.5f, -0.2f, 0.5f, 0.6f, -0.1f}, 1.5f)},
        {"band rising", app::shapes::band(ramp, 0.3f, 4, false)},
        {"band run backwards", app::shapes::band(reversed(ramp), 0.3f, 4, false)},
        {"loop", app::shapes::band(loop(5, 24), 0.4f, 4, true)},
        {"loop run backwards", app::shapes::band(reversed(loop(5, 24)), 0.4f, 4, true)},
        {"kicker counter-clockwise", app::shapes::prism(kicker, 3)},
        {"kicker clockwise", app::shapes::prism(reversed(kicker), 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.mesh.closed);
        Solidity s = solidity(c.mesh);
        EXPECT_EQ(s.unpairedEdges, 0);
        EXPECT_GT(s.volume, 0);
    }
}

}  // namespace
