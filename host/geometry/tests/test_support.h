// Shared helpers of the geometry tests.
#pragma once

#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeVector2d.h"

#include <gtest/gtest.h>

#define EXPECT_POINT_NEAR(p, X, Y, EPS)                                                            \
  do {                                                                                             \
    GcGePoint2d p_ = (p);                                                                          \
    EXPECT_NEAR(p_.x, (X), (EPS));                                                                 \
    EXPECT_NEAR(p_.y, (Y), (EPS));                                                                 \
  } while (0)

using P2 = GcGePoint2d;
using V2 = GcGeVector2d;
