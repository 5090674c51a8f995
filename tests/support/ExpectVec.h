#pragma once

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

namespace testsupport {

/// Expects each component of actual within tolerance of expected.
inline void ExpectVec(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace testsupport
