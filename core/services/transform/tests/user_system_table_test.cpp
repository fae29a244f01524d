// The user system read from a function table, and the default reader when
// no companion module serves one.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "gcdb/gds.h"
#include "list_checks.h"
#include "services/transform/resbuf_transform.h"
#include "table/user_system.h"
#include "table/export2d.h"

namespace {

std::string missing;  // the variable the fake table does not know
std::string asked;
int askedType = 0;
resbuf_16 kept;

resbuf_16* fakeGetVarRb(const char* name, int type) {
  asked += std::string(name) + " ";
  askedType = type;
  if (missing == name)
    return nullptr;
  std::memset(&kept, 0, sizeof kept);
  kept.restype = static_cast<short>(type);
  double v = std::strcmp(name, "UCSXDIR") == 0 ? 1 : std::strcmp(name, "UCSYDIR") == 0 ? 2 : 3;
  kept.resval.rpoint[0] = v;
  kept.resval.rpoint[1] = -v;
  return &kept;
}

TEST(UserSystemTable, ReadsTheThreeVariablesAsPoints) {
  auto table = std::make_unique<Export2D>();
  std::memset(table.get(), 0, sizeof(Export2D));
  GcGeVector3d x, y;
  GcGePoint3d origin;
  EXPECT_FALSE(readUserSystemFrom(nullptr, x, y, origin));
  EXPECT_FALSE(readUserSystemFrom(table.get(), x, y, origin));

  table->GetVarRb = &fakeGetVarRb;
  missing.clear();
  asked.clear();
  ASSERT_TRUE(readUserSystemFrom(table.get(), x, y, origin));
  EXPECT_EQ(asked, "UCSXDIR UCSYDIR UCSORG ");
  EXPECT_EQ(askedType, RT3DPOINT);
  EXPECT_EQ(x.x, 1);
  EXPECT_EQ(y.y, -2);
  EXPECT_EQ(origin.x, 3);

  missing = "UCSORG";
  EXPECT_FALSE(readUserSystemFrom(table.get(), x, y, origin));
}

TEST(UserSystemTable, WithoutACompanionModuleTheUserSystemCannotBeRead) {
  resbuf_transform t;
  List directive(buildResbufA(0, 0, "TRANSFORM", 1, "UCS", -9));
  EXPECT_EQ(t.parseTransform(directive.get()), -2);
}

}  // namespace
