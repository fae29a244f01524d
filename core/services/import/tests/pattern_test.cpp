// Pattern definitions read from a HATCH list's pattern lines and brought
// back to a unit pattern; their registration with the host's manager.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "resbuf/chain.h"
#include "services/import/pattern_defs.h"

namespace {

struct Owned {
  resbuf_16* list;
  ~Owned() { freeResbufA(list, false); }
};

const resbuf_16* find(const resbuf_16* rb, int code) {
  for (; rb; rb = rb->rbnext)
    if (rb->restype == code) return rb;
  return nullptr;
}

bool parse(patternDef& def, const resbuf_16* list) {
  return def.parseFromList(find(list, 78), find(list, 52), find(list, 41));
}

constexpr double kQuarter = std::numbers::pi / 2;

TEST(PatternDefinition, ScaleTwoComesBackToAUnitLine) {
  Owned list{buildResbufA(0, 0, "HATCH", 52, 0.0, 41, 2.0, 77, 0, 78, 1, 53, 0.0, 43, 10.0, 44, 20.0,
                          45, 0.0, 46, 6.0, 79, 2, 49, 2.0, 49, -1.0, 98, 0, kBuildEndDxf)};
  patternDef def;
  ASSERT_TRUE(parse(def, list.list));
  EXPECT_TRUE(def.fromList);
  EXPECT_EQ(def.scale, 2.0);
  ASSERT_EQ(def.unitLines.size(), 1u);
  const OdHatchPatternLine& unit = def.unitLines[0];
  EXPECT_NEAR(unit.angle, 0.0, 1e-12);
  EXPECT_NEAR(unit.basePoint.x, 0.0, 1e-12);
  EXPECT_NEAR(unit.basePoint.y, 0.0, 1e-12);
  EXPECT_NEAR(unit.offset.x, 0.0, 1e-12);
  EXPECT_NEAR(unit.offset.y, 3.0, 1e-12);
  ASSERT_EQ(unit.dashes.size(), 2u);
  EXPECT_NEAR(unit.dashes[0], 1.0, 1e-12);
  EXPECT_NEAR(unit.dashes[1], -0.5, 1e-12);
  // The list lines stay as the list gave them.
  EXPECT_EQ(def.listLines[0].basePoint.x, 10.0);
}

TEST(PatternDefinition, ATurnedPatternGivesItsOffsetAlongAndAcrossTheLine) {
  Owned list{buildResbufA(0, 0, "HATCH", 52, kQuarter, 41, 1.0, 78, 1, 53, kQuarter, 43, 0.0, 44,
                          0.0, 45, -6.0, 46, 0.0, 79, 0, kBuildEndDxf)};
  patternDef def;
  ASSERT_TRUE(parse(def, list.list));
  ASSERT_EQ(def.unitLines.size(), 1u);
  double a = std::remainder(def.unitLines[0].angle, 2 * std::numbers::pi);
  EXPECT_NEAR(a, 0.0, 1e-12);
  EXPECT_NEAR(def.unitLines[0].offset.x, 0.0, 1e-12);
  EXPECT_NEAR(def.unitLines[0].offset.y, 6.0, 1e-12);
  EXPECT_TRUE(def.unitLines[0].dashes.empty());
}

TEST(PatternDefinition, ScaleOfNoSizeIsIgnoredAngleZeroIsTaken) {
  Owned list{buildResbufA(0, 0, "HATCH", 52, 0.0, 41, 0.0, 78, 1, 53, 0.0, 43, 0.0, 44, 0.0, 45, 0.0,
                          46, 1.0, 79, 0, kBuildEndDxf)};
  patternDef def;
  def.angle = 1.0;
  ASSERT_TRUE(parse(def, list.list));
  EXPECT_EQ(def.scale, 1.0);
  EXPECT_EQ(def.angle, 0.0);
}

TEST(PatternDefinition, ReadsNoMoreLinesThanCountedAndTakesTheLastAtTheEnd) {
  // Three lines given, two counted; the first line has dashes, the second
  // ends the list with its last dash.
  Owned three{buildResbufA(0, 0, "HATCH", 78, 2,
                           53, 0.0, 43, 0.0, 44, 0.0, 45, 0.0, 46, 1.0, 79, 2, 49, 1.0, 49, -1.0,
                           53, 1.0, 43, 1.0, 44, 1.0, 45, 0.0, 46, 2.0, 79, 1, 49, 0.5,
                           53, 2.0, 43, 2.0, 44, 2.0, 45, 0.0, 46, 3.0, 79, 0, kBuildEndDxf)};
  patternDef def;
  ASSERT_TRUE(parse(def, three.list));
  ASSERT_EQ(def.listLines.size(), 2u);
  EXPECT_EQ(def.listLines[0].dashes.size(), 2u);
  EXPECT_EQ(def.listLines[1].angle, 1.0);
  EXPECT_EQ(def.listLines[1].dashes.size(), 1u);

  Owned endsAtDash{buildResbufA(0, 0, "HATCH", 78, 1, 53, 0.5, 43, 0.0, 44, 0.0, 45, 0.0, 46, 1.0,
                                79, 2, 49, 1.0, 49, -2.0, kBuildEndDxf)};
  patternDef last;
  ASSERT_TRUE(parse(last, endsAtDash.list));
  ASSERT_EQ(last.listLines.size(), 1u);
  EXPECT_EQ(last.listLines[0].dashes.back(), -2.0);

  patternDef none;
  Owned noLines{buildResbufA(0, 0, "HATCH", 52, 0.0, kBuildEndDxf)};
  EXPECT_FALSE(parse(none, noLines.list));
  EXPECT_FALSE(none.fromList);
}

TEST(PatternDefinitions, OneDefinitionPerTypeAndNameWithoutCase) {
  patternDefinitions defs;
  patternDef* first = defs.find(u"VL_Cihla", 2);
  EXPECT_EQ(defs.find(u"vl_cihla", 2), first);
  EXPECT_NE(defs.find(u"VL_CIHLA", 1), first);
  EXPECT_EQ(defs.all().size(), 2u);
}

TEST(PatternDefinitions, RegistersOnlyWhatTheManagerLacks) {
  OdHatchPatternManager* manager = oddbHostAppServices()->patternManager();
  manager->clear();
  OdHatchPatternLine known;
  known.angle = 0.25;
  ASSERT_EQ(manager->appendPattern(2, u"VL_KNOWN", 1, OdHatchPattern{known}), Gcad::eOk);

  patternDefinitions defs;
  patternDef* fresh = defs.find(u"VL_FRESH", 2);
  Owned list{buildResbufA(0, 0, "HATCH", 52, 0.0, 41, 2.0, 78, 1, 53, 0.0, 43, 10.0, 44, 20.0,
                          45, 0.0, 46, 6.0, 79, 2, 49, 2.0, 49, -1.0, kBuildEndDxf)};
  ASSERT_TRUE(parse(*fresh, list.list));
  patternDef* again = defs.find(u"VL_KNOWN", 2);
  again->fromHatch = true;
  again->hatchLines.resize(3);
  patternDef* empty = defs.find(u"VL_EMPTY", 2);  // no lines: not registered
  (void)empty;
  defs.registerAll(manager, 1);

  OdHatchPattern got;
  ASSERT_EQ(manager->retrievePattern(2, u"VL_FRESH", 1, got), Gcad::eOk);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_NEAR(got[0].offset.y, 3.0, 1e-12);  // the unit lines
  ASSERT_EQ(manager->retrievePattern(2, u"VL_KNOWN", 1, got), Gcad::eOk);
  ASSERT_EQ(got.size(), 1u);  // not replaced
  EXPECT_EQ(got[0].angle, 0.25);
  EXPECT_NE(manager->retrievePattern(2, u"VL_EMPTY", 1, got), Gcad::eOk);
  manager->clear();
}

}  // namespace
