// The refresh dialog's starting settings from points read back: one shared
// value shown, a differing one kept per point; labels measured in the user
// system (turned 90 degrees here) in millimetres on paper (1000 units per
// metre at scale 100: one millimetre is 100 units).
#include <gtest/gtest.h>

#include <string>

#include "drafting/points/point_refresh_settings.h"
#include "testsupport/framework_fixture.h"

namespace {

// The UCS turned 90 degrees about z: its x is the world y.
int ucsToWcs(double* p, int) {
  double x = p[0], y = p[1];
  p[0] = -y;
  p[1] = x;
  return 5100;
}

class RefreshSettings : public vl::testing::FrameworkTest {
 protected:
  RefreshSettings() : FrameworkTest(std::string(VL_RUN_DIR) + "/vltools.vlr") {}
  void SetUp() override {
    FrameworkTest::SetUp();
    table_.UcsToWcs = ucsToWcs;
    settings_.mode = kPointModeRefresh;
    settings_.drawingUnits = 1000;
    settings_.drawingScale = 100;
    settings_.numberLayer = settings_.numberLayerName = "ULOZENA_C";
    settings_.codeLayer = settings_.codeLayerName = "ULOZENA_K";
  }
  // A point at world (x, y) with its number label 2.5 mm above along the
  // UCS y (the world -x), 250 units high.
  pointData point(double x, double y, const char* layer = "BODY") {
    pointData p;
    p.position.set(x, y, 10);
    p.mainLayer = layer;
    p.numberLabel.present = true;
    p.numberLabel.position.set(x - 250, y, 0);
    p.numberLabel.layer = "CISLA";
    p.numberLabel.height = 250;
    p.numberLabel.widthFactor = 0.8;
    return p;
  }
  pointImportSettings derive(const pointTable& points) {
    pointImportSettings s = settings_;
    deriveRefreshSettings(s, points, &table_);
    return s;
  }

  Export2D table_{};
  pointImportSettings settings_;
};

TEST_F(RefreshSettings, SharedLabelsOpenWithTheirOffsetsAndLayer) {
  pointTable points;
  points.append(point(0, 0));
  points.append(point(1000, 500));
  pointImportSettings s = derive(points);
  EXPECT_TRUE(s.numberEnable);
  EXPECT_FALSE(s.codeEnable);
  EXPECT_FALSE(s.descEnable);
  EXPECT_NEAR(s.numberDistX, 0.0, 1e-9);
  EXPECT_NEAR(s.numberDistY, 2.5, 1e-9);
  EXPECT_FALSE(s.keepNumberDistX || s.keepNumberDistY);
  EXPECT_STREQ(s.numberLayer.GetString(), "CISLA");
  EXPECT_STREQ(s.numberLayerName.GetString(), "CISLA");
  EXPECT_STREQ(s.pointLayer.GetString(), "BODY");
  EXPECT_DOUBLE_EQ(s.textSize, 2.5);
  EXPECT_DOUBLE_EQ(s.textFactor, 0.8);
  EXPECT_FALSE(s.keepTextSize || s.keepTextFactor);
  EXPECT_EQ(s.blockEnable, 0);
  // No code label: the loaded code layer stays.
  EXPECT_STREQ(s.codeLayer.GetString(), "ULOZENA_K");
}

TEST_F(RefreshSettings, ALabelElsewhereKeepsThatAxisAndAnotherLayerKeepsTheLayer) {
  pointTable points;
  points.append(point(0, 0));
  pointData moved = point(1000, 500, "JINE");
  moved.numberLabel.position.y += 300;  // the UCS -x: 3 mm to the left
  moved.numberLabel.layer = "CISLA2";
  moved.numberLabel.height = 350;
  points.append(moved);
  pointImportSettings s = derive(points);
  EXPECT_TRUE(s.keepNumberDistX);
  EXPECT_FALSE(s.keepNumberDistY);
  EXPECT_NEAR(s.numberDistY, 2.5, 1e-9);
  EXPECT_STREQ(s.numberLayer.GetString(), pointKeepText().GetString());
  EXPECT_STREQ(s.numberLayerName.GetString(), pointKeepText().GetString());
  EXPECT_STREQ(s.pointLayer.GetString(), pointKeepText().GetString());
  EXPECT_TRUE(s.keepTextSize);
  EXPECT_FALSE(s.keepTextFactor);
}

TEST_F(RefreshSettings, PointsMixedWithBlockReferencesOpenTheBlockIndeterminate) {
  struct blockCase {
    const char* what;
    std::vector<std::pair<const char*, double>> blocks;  // name ("" none) and x scale
    int enable;
    bool keepName, keepScale;
    const char* name;  // with the scale 2; null when kept
    const char* layer;
  };
  const blockCase cases[] = {
      {"all one block", {{"ZNACKA", 2}, {"ZNACKA", 2}}, 1, false, false, "ZNACKA", "ZNACKY"},
      // A point without a block before the first reference leaves the
      // name and layer to it; one after it differs from them.
      {"point first", {{"", 1}, {"ZNACKA", 2}}, 2, false, false, "ZNACKA", "ZNACKY"},
      {"block first", {{"ZNACKA", 2}, {"", 1}, {"ZNACKA", 2}}, 2, true, false, nullptr, nullptr},
      {"two blocks", {{"ZNACKA", 2}, {"JINA", 3}}, 1, true, true, nullptr, "ZNACKY"},
  };
  for (const blockCase& c : cases) {
    pointTable points;
    for (const auto& [name, scale] : c.blocks) {
      pointData p = point(0, 0);
      p.blockName = name;
      p.insertLayer = *name ? "ZNACKY" : "";
      p.blockScale[0] = p.blockScale[1] = scale;
      points.append(p);
    }
    pointImportSettings s = derive(points);
    EXPECT_EQ(s.blockEnable, c.enable) << c.what;
    EXPECT_EQ(s.blockName == pointKeepText(), c.keepName) << c.what;
    EXPECT_EQ(s.keepBlockScale, c.keepScale) << c.what;
    if (c.name) {
      EXPECT_STREQ(s.blockName.GetString(), c.name) << c.what;
      EXPECT_DOUBLE_EQ(s.blockScale, 2.0) << c.what;
    }
    EXPECT_STREQ(s.blockLayerName.GetString(),
                 c.layer ? c.layer : pointKeepText().GetString()) << c.what;
  }
}

}  // namespace
