// The working database's variables, the current layer buffer and the units
// factor.
#include <cstring>
#include <string>

#include "gcdb/GcDbSymbolTables.h"
#include "wrapper_fixture.h"
#include "dispatch/wrappers/database_variables.h"

namespace {

class DatabaseVariables : public WrapperTest {
 protected:
  GcDbObjectId addLayer(const char16_t* name) {
    GcDbLayerTable* table = nullptr;
    EXPECT_EQ(db->getLayerTable(table, GcDb::kForWrite), Gcad::eOk);
    auto* layer = new GcDbLayerTableRecord;
    EXPECT_EQ(layer->setName(name), Gcad::eOk);
    GcDbObjectId id;
    EXPECT_EQ(table->add(id, layer), Gcad::eOk);
    layer->close();
    table->close();
    return id;
  }
  static void setShort(const char16_t* name, short value) {
    gds_resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = value;
    ASSERT_EQ(gcedSetVar(name, &rb), RTNORM);
  }
};

TEST_F(DatabaseVariables, SettersAndGettersMeetInTheDrawing) {
  EXPECT_TRUE(util_setUserR1(1.25));
  EXPECT_EQ(util_getUserR1(), 1.25);
  EXPECT_TRUE(util_setUserR5(1000.0));
  EXPECT_EQ(util_getUserR5(), 1000.0);
  EXPECT_TRUE(util_setUserI1(50));
  EXPECT_EQ(util_getUserI1(), 50);
  EXPECT_TRUE(util_setTextsize(3.5));
  EXPECT_EQ(util_getTextsize(), 3.5);
  EXPECT_TRUE(util_setCeltscale(0.5));
  EXPECT_EQ(util_getCeltscale(), 0.5);
  gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_FALSE(util_setUserR1(2.0));
  EXPECT_EQ(util_getUserR1(), 0.0);
  gcdbHostApplicationServices()->setWorkingDatabase(db);
}

TEST_F(DatabaseVariables, CurrentLayerBufferIsCutAndKeepsEscapes) {
  struct Case {
    const char16_t* name;
    const char* expected;
  };
  const std::u16string forty(40, u'L');
  Case cases[] = {
      {forty.c_str(), "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL"},
      {u"Zdi\u4E2D", "Zdi\\U+4e2d"},
      {u"Stěny", "St\xECny"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ASSERT_EQ(db->setClayer(addLayer(c.name)), Gcad::eOk);
    ASSERT_TRUE(util_getClayer());
    EXPECT_STREQ(util_currentLayerName(), c.expected);
    EXPECT_LE(std::strlen(util_currentLayerName()), 32u);
  }
  gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_FALSE(util_getClayer());
  EXPECT_STREQ(util_currentLayerName(), "St\xECny");
  gcdbHostApplicationServices()->setWorkingDatabase(db);
}

TEST_F(DatabaseVariables, LayerLineweightOrMinusOne) {
  EXPECT_NE(util_getLayerLineweight("0"), -1);
  EXPECT_EQ(util_getLayerLineweight("NONE"), -1);
}

TEST_F(DatabaseVariables, UnitsFactorUsesTheDrawingDefaults) {
  setShort(u"INSUNITSDEFSOURCE", 1);  // inches
  setShort(u"INSUNITSDEFTARGET", 4);  // millimetres
  EXPECT_DOUBLE_EQ(util_unitsConversion(0, 0), 25.4);
  EXPECT_DOUBLE_EQ(util_unitsConversion(6, 0), 1000.0);   // metres to the default target
  EXPECT_DOUBLE_EQ(util_unitsConversion(2, 1), 12.0);     // feet to inches
  EXPECT_EQ(util_unitsConversion(0, 99), 1.0);            // no factor: 1
  setShort(u"INSUNITSDEFSOURCE", 0);
  EXPECT_EQ(util_unitsConversion(0, 4), 1.0);             // unitless: 1
}

}  // namespace
