#pragma once
// Rotations as component fields. Scene files write either three Euler angles in degrees (z,
// then x, then y, as transforms read them) or the quaternion's four numbers w, x, y, z, as an
// object's "quat" is written.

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
        std::array<float, 4> wxyz{};
        if (!v.is_array() || v.size() != 4) detail::wrongType("three Euler angles or four quaternion numbers w x y z", v);
        VectorCodec<4>::read(wxyz, v);
        Quat q(wxyz[0], wxyz[1], wxyz[2], wxyz[3]);
        if (glm::length(q) < 1e-6f) throw FieldError("a rotation of four zeros is no rotation");
        f = glm::normalize(q);
    }
    static void copy(Quat& d, const Quat& s, const CloneMap&) { d = s; }
    static std::string text(const Quat& f) { return VectorCodec<4>::text(std::array<float, 4>{f.w, f.x, f.y, f.z}); }
};

}  // namespace sb
