// The plane's angle arithmetic: the quick remainder is fmod's, to the bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "platform/physics/plane.h"

namespace {
// Compares representations because == would accept 0.0f for -0.0f, and fmod gives a zero result
// the sign of its dividend.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

TEST(Plane, ExactRemainderIsFmodToTheBit) {
    constexpr float kTurn = 2 * 3.14159265358979f;
    // Edge cases first: signed zeros, multiples of the turn and their float neighbours, subnormals
    // (1e-40f), the largest float, and infinities and NaN, for which fmod gives NaN.
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 kTurn,
                                 -kTurn,
                                 2 * kTurn,
                                 -3 * kTurn,
                                 1e-40f,
                                 -1e-40f,
                                 12.566371f,
                                 std::nextafter(2 * kTurn, 0.0f),
                                 std::nextafter(5 * kTurn, 100.0f),
                                 1e9f,
                                 -3e12f,
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN()};
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> exponent(-8, 34);
    for (int i = 0; i < 200000; ++i) {
        // Drawing the exponent spreads magnitudes evenly by scale, from 2^-8 (about 0.004) to 2^34
        // (about 1.7e10), with odd i negative.
        float v = std::exp2(exponent(rng)) * (i % 2 ? -1.0f : 1.0f);
        values.push_back(v);
        values.push_back(std::round(v / kTurn) * kTurn);  // at and about whole turns
        // One float nearer zero than the multiple, where the remainder can jump from about 0 to
        // almost a whole turn; when the rounding gave zero, this stays zero.
        values.push_back(std::nextafter(std::round(v / kTurn) * kTurn, 0.0f));
    }
    for (float m : {kTurn, 1.0f, 0.3f}) {
        for (float v : values) {
            float want = std::fmod(v, m);
            float got = sb::plane::exactRemainder(v, m);
            // NaNs match whatever their bits, since sign and payload may differ between two NaN
            // results.
            ASSERT_TRUE(sameBits(want, got) || (std::isnan(want) && std::isnan(got)))
                << v << " mod " << m << ": " << got << " for " << want;
        }
    }
}
