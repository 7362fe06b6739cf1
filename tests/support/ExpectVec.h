#pragma once
// Component-wise comparison of vectors with a tolerance, naming the failing axis.
#include <gtest/gtest.h>

#include "engine/math/Math.h"

inline void ExpectNear(const engine::Vec3& a, const engine::Vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol) << "x";
  EXPECT_NEAR(a.y, b.y, tol) << "y";
  EXPECT_NEAR(a.z, b.z, tol) << "z";
}
