#pragma once
// Rotations as component fields. Scene files write either four numbers x, y, z, w of the
// quaternion or three Euler angles in degrees (z, then x, then y, as transforms read them).

#include <string>

#include "platform/core/field_types.h"
#include "platform/core/transform.h"

namespace sb {

template <>
struct FieldCodec<Quat> {
    static std::string name() { return "rotation"; }
    static void read(Quat& f, const nlohmann::json& v, FieldReader& r) {
        if (v.is_array() && v.size() == 3) {
            Vec3 euler;
            FieldCodec<Vec3>::read(euler, v, r);
            f = quatFromEuler(euler);
            return;
        }
        std::array<float, 4> xyzw{};
        if (!v.is_array() || v.size() != 4) detail::wrongType("three Euler angles or four quaternion numbers x y z w", v);
        VectorCodec<4>::read(xyzw, v);
        Quat q(xyzw[3], xyzw[0], xyzw[1], xyzw[2]);
        if (glm::length(q) < 1e-6f) throw FieldError("a rotation of four zeros is no rotation");
        f = glm::normalize(q);
    }
    static void copy(Quat& d, const Quat& s, const CloneMap&) { d = s; }
    static std::string text(const Quat& f) { return VectorCodec<4>::text(std::array<float, 4>{f.x, f.y, f.z, f.w}); }
};

}  // namespace sb
