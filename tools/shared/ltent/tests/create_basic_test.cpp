#include <gtest/gtest.h>

#include "shared/ltent/lt_ent.h"

TEST(createBasic, NullChain) { EXPECT_EQ(ltEnt2D::createBasic(static_cast<const resbuf_16*>(nullptr)), nullptr); }
