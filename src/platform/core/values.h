#pragma once
// Plain value types that behaviours keep in their fields and scene files write by name.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace sb {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// Pictures and sounds are assets named after their file in content/; the window and the
// audio output look them up by that name. An empty name is "no asset".
struct Sprite {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

struct SoundClip {
    std::string name;
    float length = 0;  // seconds
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const SoundClip&, const SoundClip&) = default;
};

}  // namespace sb
