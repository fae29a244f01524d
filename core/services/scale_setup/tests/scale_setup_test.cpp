// The template drawing brought into the working drawing, and the limits
// and dimension styles of the set-up for a scale.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "dispatch/dispatcher/command_values.h"
#include "gcdb/GcDbObject.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gced/GcApDocument.h"
#include "services/scale_setup/scale_setup.h"
#include "dispatch/wrappers/database_variables.h"
#include "dispatch/wrappers/tests/wrapper_fixture.h"
#include "dispatch/wrappers/variable_wrappers.h"

namespace {

std::u16string wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

class ScaleSetupTest : public WrapperTest {
 protected:
  void SetUp() override {
    WrapperTest::SetUp();
    folder = std::filesystem::path(::testing::TempDir()) /
             ("scale_setup_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    if (GcApDocument* doc = curDoc()) doc->setUntitled();
    WrapperTest::TearDown();
    std::filesystem::remove_all(folder);
  }
  static void addRecord(GcDbDatabase* database, GcDbSymbolTableRecord* record, const char16_t* name,
                        bool dimension) {
    GcDbSymbolTable* table = nullptr;
    if (dimension) {
      GcDbDimStyleTable* t = nullptr;
      ASSERT_EQ(database->getDimStyleTable(t, GcDb::kForWrite), Gcad::eOk);
      table = t;
    } else {
      GcDbLayerTable* t = nullptr;
      ASSERT_EQ(database->getLayerTable(t, GcDb::kForWrite), Gcad::eOk);
      table = t;
    }
    record->setName(name);
    ASSERT_EQ(table->add(record), Gcad::eOk);
    record->close();
    table->close();
  }
  static double dimensionValue(const char16_t* style, const char* name) {
    GcDbDimStyleTable* table = nullptr;
    EXPECT_EQ(
        gcdbHostApplicationServices()->workingDatabase()->getDimStyleTable(table, GcDb::kForRead),
        Gcad::eOk);
    GcDbSymbolTableRecord* record = nullptr;
    double value = -1;
    if (table->getAt(style, record, GcDb::kForRead) == Gcad::eOk) {
      GcDbDimStyleTableRecord::cast(record)->getVariable(name, value);
      record->close();
    }
    table->close();
    return value;
  }
  std::filesystem::path folder;
};

TEST_F(ScaleSetupTest, TemplateBringsItsDefinitionsAndItsStandardTextStyle) {
  {
    GcDbDatabase source;
    addRecord(&source, new GcDbLayerTableRecord, u"SABLONA", false);
    addRecord(&source, new GcDbDimStyleTableRecord, u"VARLEK", true);
    GcDbTextStyleTableRecord* standard = nullptr;
    ASSERT_EQ(gcdbOpenObject(standard, findStandardTextStyle(&source), GcDb::kForWrite), Gcad::eOk);
    standard->setFileName(u"isocp.shx");
    standard->setXScale(0.8);
    standard->setObliquingAngle(0.25);
    standard->close();
    ASSERT_EQ(source.saveAs(wide((folder / "VARLEK2D.DWG").string()).c_str()), Gcad::eOk);
  }
  EXPECT_FALSE(insertTemplateDrawing(wide((folder / "NONE.DWG").string()).c_str()));
  ASSERT_TRUE(insertTemplateDrawing(wide((folder / "VARLEK2D.DWG").string()).c_str()));

  GcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers), Gcad::eOk);
  EXPECT_TRUE(layers->has(u"SABLONA"));
  layers->close();
  EXPECT_EQ(dimensionValue(u"VARLEK", "DIMSCALE"), 1.0);
  GcDbTextStyleTableRecord* standard = nullptr;
  ASSERT_EQ(gcdbOpenObject(standard, findStandardTextStyle(db), GcDb::kForRead), Gcad::eOk);
  GcChar* font = nullptr;
  standard->fileName(font);
  EXPECT_EQ(std::u16string(font), u"isocp.shx");
  std::free(font);
  EXPECT_DOUBLE_EQ(standard->xScale(), 0.8);
  EXPECT_DOUBLE_EQ(standard->obliquingAngle(), 0.25);
  standard->close();
}

TEST_F(ScaleSetupTest, SavedDrawingKeepsItsLimitsAndDimensionStyleWithoutVarlek) {
  addRecord(db, new GcDbDimStyleTableRecord, u"VARLEK$2", true);
  std::string path = (folder / "plan.dwg").string();
  ASSERT_EQ(db->saveAs(wide(path).c_str()), Gcad::eOk);
  curDoc()->setFileName(wide(path));
  resbuf_16 limit{};
  limit.restype = RTPOINT;
  limit.resval.rpoint[0] = 100;
  limit.resval.rpoint[1] = 80;
  ASSERT_EQ(util_acedSetVar("LIMMAX", &limit), RTNORM);
  util_setUserR5(1000);
  cacheCommandValues();

  setupDrawingForScale(50);
  resbuf_16 after{};
  ASSERT_EQ(util_acedGetVar("LIMMAX", &after), RTNORM);
  EXPECT_EQ(after.resval.rpoint[0], 100);
  EXPECT_EQ(after.resval.rpoint[1], 80);
  EXPECT_EQ(dimensionValue(u"VARLEK$2", "DIMSCALE"), 50.0);
  EXPECT_EQ(dimensionValue(u"VARLEK$2", "DIMLFAC"), 1.0);
  resbuf_16 style{};
  ASSERT_EQ(util_acedGetVar("DIMSTYLE", &style), RTNORM);
  EXPECT_STREQ(style.resval.rstring, "Standard");
  std::free(style.resval.rstring);
}

TEST(ParsePoint2d, TakesTheTwoNumbersAroundOneSeparator) {
  struct row {
    const char* text;
    double x, y;
  } rows[] = {{"0,0", 0, 0},       {"42,29.7", 42, 29.7}, {"42000,29700", 42000, 29700},
              {"12.5;7", 12.5, 7}, {"3", 3, 0},           {"", 0, 0},
              {"a,5", 0, 0}};
  for (const row& r : rows) {
    double x = -1, y = -1;
    parsePoint2d(r.text, x, y);
    EXPECT_EQ(x, r.x) << r.text;
    EXPECT_EQ(y, r.y) << r.text;
  }
}

}  // namespace
