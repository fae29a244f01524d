// The module-wide helpers of vltools: user files, the caption, anonymous
// block names, the UCS matrices and the layer-key mapping scope.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "app/host_caption.h"
#include "app/layer_key_mapping_scope.h"
#include "app/same_point.h"
#include "app/ucs_matrices.h"
#include "app/unique_block_name.h"
#include "app/vmx_app.h"
#include "resbuf/resbuf16.h"

namespace {

const char* g_profileRoot = nullptr;

TEST(GetUserFileTest, JoinsTheDataRootAndTheName) {
  Export2D t{};
  t.GetProfilePath = [](int allUsers, char* buffer, int size) -> char* {
    if (allUsers != 0 || !g_profileRoot)
      return nullptr;
    std::strncpy(buffer, g_profileRoot, static_cast<std::size_t>(size));
    return buffer;
  };
  struct {
    const char* root;
    const char* expected;
  } cases[] = {
      {"C:\\VARLEK\\DATA", "C:\\VARLEK\\DATA\\DAT\\KVZ.INI"},
      {"C:\\VARLEK\\DATA\\", "C:\\VARLEK\\DATA\\DAT\\KVZ.INI"},
      {"C:\\VARLEK\\DATA/\\/", "C:\\VARLEK\\DATA\\DAT\\KVZ.INI"},
      {"\\", ""},  // no root left: no file rather than one at the drive's root
      {"", ""},
      {nullptr, ""},  // the slot answers nothing
  };
  for (const auto& c : cases) {
    g_profileRoot = c.root;
    EXPECT_EQ(std::string(CVMXApp::getUserFile("DAT\\KVZ.INI", &t).GetString()), c.expected)
        << (c.root ? c.root : "(null)");
  }
  g_profileRoot = "C:\\VARLEK";
  EXPECT_TRUE(CVMXApp::getUserFile("DAT\\KVZ.INI", nullptr).IsEmpty()) << "no table";
  EXPECT_TRUE(CVMXApp::getUserFile(nullptr, &t).IsEmpty());
  Export2D empty{};
  EXPECT_TRUE(CVMXApp::getUserFile("DAT\\KVZ.INI", &empty).IsEmpty()) << "no slot";
}

TEST(HostCaptionTest, CaptionOfTheTableOrError) {
  Export2D t{};
  EXPECT_STREQ(hostCaption(nullptr), "ERROR");
  EXPECT_STREQ(hostCaption(&t), "ERROR");
  t.GetCaption = []() -> const char* { return nullptr; };
  EXPECT_STREQ(hostCaption(&t), "ERROR");
  t.GetCaption = []() -> const char* { return "VARLEK 2D"; };
  EXPECT_STREQ(hostCaption(&t), "VARLEK 2D");
}

TEST(UniqueBlockNameTest, CountsOnFromTheFirstStartValue) {
  anonymousBlockCounter counter;
  char name[kUniqueBlockNameSize];
  EXPECT_STREQ(counter.next(name, 10000), "*UMSVL92710");
  EXPECT_STREQ(counter.next(name, 0), "*UMSVL92711") << "a later start value is ignored";
  EXPECT_STREQ(counter.next(name, 10000), "*UMSVL92712");

  anonymousBlockCounter fromZero;
  EXPECT_STREQ(fromZero.next(name, 0), "*UMSVL90");
  anonymousBlockCounter negative;
  EXPECT_STREQ(negative.next(name, -1), "*UMSVL9FFFFFFFF") << "the longest name fits";
  EXPECT_STREQ(negative.next(name, 0), "*UMSVL90") << "wraps";

  // The module's own counter: every name is new.
  char first[kUniqueBlockNameSize], second[kUniqueBlockNameSize];
  uniqueBlockName(first, 5);
  uniqueBlockName(second, 5);
  EXPECT_STRNE(first, second);
}

// UCS values the stand-in GetVarRb answers.
std::map<std::string, resbuf_16> g_vars;

void setUcs(const double x[3], const double y[3], const double origin[3]) {
  auto put = [](const char* name, const double v[3]) {
    resbuf_16 rb{};
    rb.restype = RT3DPOINT;
    std::memcpy(rb.resval.rpoint, v, sizeof rb.resval.rpoint);
    g_vars[name] = rb;
  };
  put("UCSXDIR", x);
  put("UCSYDIR", y);
  put("UCSORG", origin);
}

Export2D ucsTable() {
  Export2D t{};
  t.GetVarRb = [](const char* name, int type) -> resbuf_16* {
    auto found = g_vars.find(name);
    return found == g_vars.end() || type != RT3DPOINT ? nullptr : &found->second;
  };
  return t;
}

bool isIdentity(const GcGeMatrix2d& m) { return m.isEqualTo(GcGeMatrix2d::kIdentity); }

TEST(UpdateUcsMatricesTest, UserSystemInTheWorldPlane) {
  Export2D t = ucsTable();
  const double x[3] = {0, 1, 0}, y[3] = {-1, 0, 0}, origin[3] = {100, 50, 0};
  setUcs(x, y, origin);
  updateUcsMatrices(&t);
  // The user point (2, 3) is 2 along +Y and 3 along -X from (100, 50).
  GcGePoint2d world = GcGePoint2d(2, 3).transformBy(ucsToWcsMatrix());
  EXPECT_NEAR(world.x, 97.0, 1e-12);
  EXPECT_NEAR(world.y, 52.0, 1e-12);
  GcGePoint2d back = world.transformBy(wcsToUcsMatrix());
  EXPECT_NEAR(back.x, 2.0, 1e-12);
  EXPECT_NEAR(back.y, 3.0, 1e-12);
}

TEST(UpdateUcsMatricesTest, IdentityWhenTheUserSystemLeavesTheWorldPlane) {
  Export2D t = ucsTable();
  const double moved[3] = {100, 50, 0};
  const double xTurned[3] = {0, 1, 0}, yTurned[3] = {-1, 0, 0};
  struct {
    const char* what;
    double x[3], y[3], origin[3];
  } cases[] = {
      {"z axis downwards", {1, 0, 0}, {0, -1, 0}, {100, 50, 0}},
      {"tilted", {1, 0, 0}, {0, 0.6, 0.8}, {100, 50, 0}},
      {"origin above the plane", {0, 1, 0}, {-1, 0, 0}, {100, 50, 1e-9}},
      {"degenerate axes", {1, 0, 0}, {1, 0, 0}, {100, 50, 0}},
  };
  for (const auto& c : cases) {
    setUcs(xTurned, yTurned, moved);
    updateUcsMatrices(&t);
    ASSERT_FALSE(isIdentity(ucsToWcsMatrix()));
    setUcs(c.x, c.y, c.origin);
    updateUcsMatrices(&t);
    EXPECT_TRUE(isIdentity(ucsToWcsMatrix())) << c.what;
    EXPECT_TRUE(isIdentity(wcsToUcsMatrix())) << c.what;
  }
  const double elevated[3] = {100, 50, 1e-13};
  setUcs(xTurned, yTurned, elevated);
  updateUcsMatrices(&t);
  EXPECT_FALSE(isIdentity(ucsToWcsMatrix())) << "an elevation up to 1e-12 counts as none";

  g_vars.erase("UCSORG");
  updateUcsMatrices(&t);
  EXPECT_TRUE(isIdentity(ucsToWcsMatrix())) << "a value that cannot be read";
  setUcs(xTurned, yTurned, moved);
  updateUcsMatrices(&t);
  updateUcsMatrices(nullptr);
  EXPECT_TRUE(isIdentity(ucsToWcsMatrix())) << "no table";
}

std::string g_mappingCalls;
bool g_mappingOn = false;

TEST(LayerKeyMappingScopeTest, RestoresThePreviousState) {
  Export2D t{};
  t.SetLayerKeyMapping = [](int on) {
    bool previous = g_mappingOn;
    g_mappingOn = on != 0;
    g_mappingCalls += on ? '1' : '0';
    return previous;
  };
  {
    layerKeyMappingScope off(&t, false);
    EXPECT_FALSE(g_mappingOn);
    {
      layerKeyMappingScope on(&t, true);
      EXPECT_TRUE(g_mappingOn);
    }
    EXPECT_FALSE(g_mappingOn);
  }
  EXPECT_FALSE(g_mappingOn);
  EXPECT_EQ(g_mappingCalls, "0100");

  g_mappingOn = true;
  g_mappingCalls.clear();
  { layerKeyMappingScope off(&t, false); }
  EXPECT_TRUE(g_mappingOn) << "it was on before";

  Export2D empty{};
  { layerKeyMappingScope none(&empty, true); }
  { layerKeyMappingScope none(nullptr, true); }
}

TEST(SamePoint3dTest, ExactEquality) {
  const double a[3] = {1.0, 2.0, 3.0}, b[3] = {1.0, 2.0, 3.0};
  const double c[3] = {1.0, 2.0, 3.0 + 1e-15};
  EXPECT_TRUE(samePoint3d(a, b));
  EXPECT_FALSE(samePoint3d(a, c));
}

}  // namespace
