// Colours read back from a drawn picture, compared channel by channel.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"

namespace testing_support {

// Same red, green and blue within `tol`.
inline testing::AssertionResult NearTol(engine::Color a, engine::Color b, float tol) {
  if (std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "colour (" << a.r << ", " << a.g << ", " << a.b << ") where (" << b.r << ", "
                                     << b.g << ", " << b.b << ") was expected";
}
inline testing::AssertionResult Near(engine::Color a, engine::Color b) { return NearTol(a, b, 0.03f); }

}  // namespace testing_support
