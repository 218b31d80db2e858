#pragma once
// ExpectNear for vectors: each component within a tolerance, the failing one named (with what the
// vector is, when given).
#include <gtest/gtest.h>

#include <string_view>

#include "engine/math/vector3.h"

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tol = 1e-4f,
                       std::string_view what = {}) {
    EXPECT_NEAR(actual.x, expected.x, tol) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, tol) << what << " y";
    EXPECT_NEAR(actual.z, expected.z, tol) << what << " z";
}
