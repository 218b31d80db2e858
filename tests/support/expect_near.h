#pragma once
// ExpectNear for vectors: each component within a tolerance, the failing one named.
#include <gtest/gtest.h>

#include "engine/math/vector3.h"

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol) << "x";
    EXPECT_NEAR(actual.y, expected.y, tol) << "y";
    EXPECT_NEAR(actual.z, expected.z, tol) << "z";
}
