// Part geometry: the classes of generated entities, the block made from
// them, the texts and flags handed to GUIDE.DLL, the generation through
// its stand-in with the merge of the part's values, and the part's insert.
#include "piping/partdb/part_geometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chain_text.h"
#include "gcge/GcGeLineSeg2d.h"
#include "part_fixture.h"
#include "piping/partdb/guide_library.h"
#include "piping/partdb/kvz_xdata.h"
#include "piping/partdb/part_insert.h"
#include "shared/geometry/curve_array.h"

using partfixture::g_blocks;
using partfixture::g_queued;
using partfixture::PartTest;

namespace {

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Marks at (0, 0) and (100, 0) around a visible line and an auxiliary axis.
const char kTwoMarks[] =
    "0 LINE | 8 DEFPOINTS | 10 0,0,0 | 11 -1,0,0"
    " | 0 LINE | 8 0 | 10 0,5,0 | 11 100,5,0"
    " | 0 LINE | 8 DEFPOINTS | 62 1 | 10 0,0,0 | 11 100,0,0"
    " | 0 LINE | 8 DEFPOINTS | 62 7 | 10 100,0,0 | 11 101,0,0";

}  // namespace

TEST(PartEntities, Classes) {
  struct Case {
    const char* chain;
    int expected;
    GcGePoint2d start, end;
  } cases[] = {
      {"0 LINE | 8 DEFPOINTS | 10 1,2,0 | 11 3,2,0", kPartEntityMark, {1, 2}, {3, 2}},
      {"0 line | 8 defpoints | 62 1 | 10 0,0,0 | 11 1,0,0", kPartEntityAuxiliary, {}, {}},
      {"0 LINE | 8 DEFPOINTS | 62 3 | 10 0,0,0 | 11 1,0,0", kPartEntityAuxiliary, {}, {}},
      {"0 LINE | 8 DefPoints | 62 7 | 10 4,0,0 | 11 4,1,0", kPartEntityMark, {4, 0}, {4, 1}},
      {"0 LINE | 62 256 | 10 5,5,0 | 11 6,5,0", kPartEntityMark, {5, 5}, {6, 5}},  // no layer
      {"0 LINE | 8 DEFPOINTS | 62 -7 | 11 2,2,0", kPartEntityMark, {0, 0}, {2, 2}},
      {"0 LINE | 8 DEFPOINTS | 62 -256 | 10 1,1,0 | 11 1,2,0", kPartEntityMark, {1, 1}, {1, 2}},
      {"0 LINE | 62 1 | 10 0,0,0 | 11 1,0,0", kPartEntityVisible, {}, {}},
      {"0 LINE | 8 0 | 10 0,0,0 | 11 1,0,0", kPartEntityVisible, {}, {}},
      {"0 CIRCLE | 8 Defpoints | 10 0,0,0 | 40 5", kPartEntityAuxiliary, {}, {}},
      {"0 CIRCLE | 8 0 | 8 DEFPOINTS | 40 5", kPartEntityVisible, {}, {}},  // the first layer
      {"0 ARC | 10 0,0,0 | 40 5", kPartEntityVisible, {}, {}},
      {"8 0 | 0 LINE | 10 1,1,0 | 11 2,1,0", kPartEntityMark, {1, 1}, {2, 1}},  // from group 0
      {"0 LINE | 8 0 | 0 LINE | 8 DEFPOINTS", kPartEntityVisible, {}, {}},  // the first entity
      {"10 0,0,0", kPartEntityVisible, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chain);
    chaintext::owned chain(c.chain);
    GcGePoint2d start(-9, -9), end(-9, -9);
    EXPECT_EQ(classifyPartEntity(chain, &start, &end), c.expected);
    if (c.expected == kPartEntityMark) {
      EXPECT_EQ(start, c.start);
      EXPECT_EQ(end, c.end);
    }
  }
  EXPECT_EQ(classifyPartEntity(nullptr, nullptr, nullptr), kPartEntityVisible);
}

TEST_F(PartTest, BlockFromMarks) {
  chaintext::owned geometry(kTwoMarks);
  char name[kPartBlockNameSize] = "*UMSVL91";
  GcGePoint2dArray points;
  GcGeVector2dArray directions;
  ASSERT_EQ(buildPartBlock(geometry, name, 1, table(), &points, &directions, true, false, nullptr),
            5100);
  ASSERT_EQ(g_blocks.size(), 3u);  // the header, the visible line, the end
  EXPECT_EQ(g_blocks[0].part, 0);
  EXPECT_EQ(g_blocks[0].text, "*UMSVL91");
  EXPECT_EQ(g_blocks[0].flags, 1);
  EXPECT_EQ(g_blocks[0].x, 100.0);
  EXPECT_EQ(g_blocks[0].y, 0.0);
  EXPECT_EQ(g_blocks[1].text, "0 LINE | 8 0 | 10 0,5,0 | 11 100,5,0");
  EXPECT_EQ(g_blocks[2].part, 2);
  EXPECT_STREQ(name, "*U7");  // the name handed back
  ASSERT_EQ(points.length(), 2);
  EXPECT_EQ(points[1], GcGePoint2d(100, 0));
  EXPECT_EQ(directions[0], GcGeVector2d(-1, 0));

  struct Base {
    int index;
    double x;
  } bases[] = {{0, 0.0}, {1, 100.0}, {5, 100.0}};  // the last mark when there are fewer
  for (const Base& b : bases) {
    g_blocks.clear();
    std::strcpy(name, "PART");
    ASSERT_EQ(buildPartBlock(geometry, name, b.index, table(), nullptr, nullptr, false, false,
                             nullptr),
              5100);
    EXPECT_EQ(g_blocks[0].x, b.x) << b.index;
    EXPECT_EQ(g_blocks[0].flags, 0);
    EXPECT_EQ(g_blocks.size(), 6u);  // marks and the axis kept without the drop flag
  }

  // Collecting only: no builder, the kept curves in block coordinates.
  g_blocks.clear();
  GcGeCurve2dPtrArray curves;
  ASSERT_EQ(buildPartBlock(geometry, nullptr, 0, nullptr, nullptr, nullptr, true, true, &curves),
            5100);
  EXPECT_TRUE(g_blocks.empty());
  ASSERT_EQ(curves.length(), 1);
  auto* line = static_cast<GcGeLineSeg2d*>(curves[0]);
  EXPECT_EQ(line->startPoint(), GcGePoint2d(0, 5));
  EXPECT_EQ(line->endPoint(), GcGePoint2d(100, 5));
  deleteCurves(curves);

  // Without marks the base is the origin; failures.
  chaintext::owned plain("0 CIRCLE | 8 0 | 10 5,5,0 | 40 2");
  g_blocks.clear();
  EXPECT_EQ(buildPartBlock(plain, name, 0, table(), nullptr, nullptr, true, false, nullptr), 5100);
  EXPECT_EQ(g_blocks[0].x, 0.0);
  EXPECT_EQ(buildPartBlock(nullptr, name, 0, table(), nullptr, nullptr, true, false, nullptr),
            -5004);
  EXPECT_EQ(buildPartBlock(geometry, nullptr, 0, table(), nullptr, nullptr, true, false, nullptr),
            -5004);
  Export2D bare{};
  EXPECT_EQ(buildPartBlock(geometry, name, 0, &bare, nullptr, nullptr, true, false, nullptr), -1);
  // A refused entity is the answer; the definition is still closed.
  partfixture::g_failBlockPart = 1;
  g_blocks.clear();
  EXPECT_EQ(buildPartBlock(geometry, name, 0, table(), nullptr, nullptr, false, false, nullptr),
            -5001);
  ASSERT_EQ(g_blocks.size(), 3u);
  EXPECT_EQ(g_blocks[2].part, 2);
}

TEST_F(PartTest, ParameterTextsAndPropertyFlags) {
  partInsert part;
  ASSERT_EQ(part.loadFromDatabase("ZPP0000-0100", 0, table()), kPartOk);
  EXPECT_EQ(part.propertyFlags(), (std::vector<unsigned char>{1, 1, 1, 1}));
  partParameterTexts empty = part.parameterTexts();
  EXPECT_EQ(empty.keys + empty.values + empty.flags, "");

  // A with a value and flags 4, B without a value, C with a value of a part
  // type of status 1.
  part.findParameter("A")->setValue("5");
  part.findParameter("C")->setValue("7");
  ASSERT_EQ(part.findParameter("C")->getTypeStatus(), 1u);
  partParameterTexts texts = part.parameterTexts();
  EXPECT_EQ(texts.keys, "#A");
  EXPECT_EQ(texts.values, "5");
  EXPECT_EQ(texts.flags, "4");
  part.findParameter("DN")->setValue("20");
  part.findParameter("DN")->setFlags(partParameter::kValueCopied);
  texts = part.parameterTexts();
  EXPECT_EQ(texts.keys, "#DN/#A");
  EXPECT_EQ(texts.values, "20/5");
  EXPECT_EQ(texts.flags, "5/4");

  // Seven property values of which index 5 is empty.
  for (int index : {0, 4, 6})
    part.setProperty(index, "x");
  EXPECT_EQ(part.propertyFlags(), (std::vector<unsigned char>{1, 1, 1, 1, 1, 0, 1}));
  ASSERT_EQ(part.generateGeometry(table(), nullptr), kPartOk);
  ASSERT_EQ(guideCalls->flagCount, 3);
  EXPECT_EQ(guideCalls->flags[0], 1);
  EXPECT_EQ(guideCalls->flags[1], 0);
  EXPECT_EQ(guideCalls->flags[2], 1);
  EXPECT_STREQ(guideCalls->keys, "#DN/#A");
  EXPECT_STREQ(guideCalls->values, "20/5");
}

TEST_F(PartTest, GenerationMergesThePartsValues) {
  partInsert part;
  ASSERT_EQ(part.loadFromDatabase("ZPP0000-0100", 0, table()), kPartOk);
  part.setProperty(0, "PE-X");
  part.setProperty(3, "DN32");
  part.setValue("_QPROD", "0.25");
  part.setValue("_note", "mine");
  part.setValue("ZP_A", "1.500");
  GcGeCurve2dPtrArray curves;
  ASSERT_EQ(part.generateGeometry(table(), &curves), kPartOk);
  EXPECT_EQ(curves.length(), 4);  // the outline; marks and axis dropped
  deleteCurves(curves);
  EXPECT_TRUE(part.hasGeometry());
  EXPECT_EQ(part.getBlockName(), nullptr);
  EXPECT_TRUE(g_blocks.empty());
  EXPECT_STREQ(guideCalls->qprod, "0.25");
  EXPECT_STREQ(guideCalls->slope, "");

  // The connections take the marks; the parameters the generated values.
  EXPECT_EQ(part.getConnection(0)->getPoint(), GcGePoint2d(0, 0));
  EXPECT_EQ(part.getConnection(0)->getDirection(), GcGeVector2d(-1, 0));
  EXPECT_EQ(part.getConnection(1)->getPoint(), GcGePoint2d(1000, 0));
  EXPECT_EQ(part.getConnection(1)->getDirection(), GcGeVector2d(1, 0));
  EXPECT_STREQ(part.getLengthParameter()->getValue(), "1000");
  EXPECT_STREQ(part.findParameter("DN")->getValue(), "20");

  // _PTS is the generator's point set of the variant; _DIM takes the
  // property, _QPROD (an extra key) keeps the generator's
  // value, _NOTE takes the user value of its key in another case; then the
  // other properties and user values follow.
  EXPECT_EQ(chaintext::show(part.getXData().head()),
            "1001 KVZ_DATA | 1000 ZPP0000-0100 | 1000 _TYPE | 1000 387"
            " | 1000 _PTS | 1000 2\nA/#DN\n1\n0\nA\nB/#DN\n1\n0\nB\n"
            " | 1000 DN | 1000 20"
            " | 1000 L | 1000 1000 | 1000 A | 1000  | 1000 B | 1000  | 1000 C | 1000 "
            " | 1000 _DIM | 1000 DN32 | 1000 _QPROD | 1000 0.25 | 1000 _NOTE | 1000 mine"
            " | 1000 _MATERIAL | 1000 PE-X | 1000 ZP_A | 1000 1.500");

  // A part from a drawn insert brings its other XData along.
  chaintext::owned drawn(
      "0 INSERT | 10 0,0,0 | 1001 KVZ_DATA | 1000 ZKO0000-0101 | 1000 _QDATE | 1000 2024-05"
      " | 1001 VL_OTHER | 1000 x | 1001 KVZ_INSPT | 1070 0 | 1010 0,0,0 | 1010 -1,0,0"
      " | 1010 100,100,0 | 1010 100,101,0");
  ASSERT_EQ(part.loadFromEntity(drawn, table()), kPartOk);
  ASSERT_EQ(part.generateGeometry(table(), nullptr), kPartOk);
  EXPECT_STREQ(guideCalls->date, "");  // cleared after the call
  EXPECT_EQ(chaintext::show(part.getXData().head()),
            "1001 KVZ_DATA | 1000 ZKO0000-0101 | 1000 _TYPE | 1000 388"
            " | 1000 _PTS | 1000 2\nA/#DN\n1\n0\nA\nB/#DN\n1\n0\nB\n"
            " | 1000 DN | 1000 25"
            " | 1000 U | 1000 90 | 1000 _DIM | 1000 DN25 | 1000 _QDATE | 1000 2024-05"
            " | 1000 _NOTE | 1000 GUIDE | 1001 VL_OTHER | 1000 x");
  EXPECT_NEAR(part.getConnection(1)->getPoint().x, 100.0, 1e-9);  // the elbow's B
  EXPECT_NEAR(part.getConnection(1)->getPoint().y, 100.0, 1e-9);
}

TEST_F(PartTest, GenerationFailures) {
  partInsert part;
  EXPECT_EQ(part.generateGeometry(table(), nullptr), kPartNoItemId);
  part.setItemId("ZXX0000-0999");
  EXPECT_EQ(part.generateGeometry(table(), nullptr), kPartNotInDatabase);
  part.setItemId("QAA0000-0001");
  EXPECT_EQ(part.generateGeometry(table(), nullptr), kPartLookupFailed);
  ASSERT_EQ(part.loadFromDatabase("ZPP0000-0103", 0, table()), kPartOk);
  EXPECT_EQ(part.generateGeometry(table(), nullptr), kPartGenerationFailed);
  EXPECT_FALSE(part.hasGeometry());
  EXPECT_EQ(part.getBlockName(), nullptr);
  EXPECT_EQ(guideCalls->generations, 1);  // only the refused one reached it
}

TEST_F(PartTest, InsertsOfAGeneratedPart) {
  partInsert part;
  ASSERT_EQ(part.loadFromDatabase("ZPP0000-0100", 0, table()), kPartOk);
  ASSERT_EQ(part.generateGeometry(table(), nullptr), kPartOk);
  ASSERT_EQ(part.selectConnection('B'), kPartOk);
  part.setPosition({1000, 500});
  part.setDirection({0, -1});
  ASSERT_EQ(part.insertToDrawing(table(), 0), kPartOk);
  ASSERT_EQ(g_blocks.size(), 6u);  // header, the outline's four lines, end
  EXPECT_EQ(g_blocks[0].text.rfind("*UMSVL9", 0), 0u) << g_blocks[0].text;
  EXPECT_EQ(g_blocks[0].x, 1000.0);
  EXPECT_STREQ(part.getBlockName(), "*U7");
  ASSERT_EQ(g_queued.size(), 1u);
  EXPECT_TRUE(contains(g_queued[0], "0 INSERT | 8 ZTI_POTRUB"));
  EXPECT_TRUE(contains(g_queued[0], "2 *U7 | 10 1000,500,0 | 41 1 | 42 1 | 43 1 | 50 4.71239"))
      << g_queued[0];
  // KVZ_INSPT relative to the current connection B, then the values.
  EXPECT_TRUE(contains(g_queued[0],
                       "1001 KVZ_INSPT | 1070 0 | 1010 -1000,0,0 | 1010 -1001,0,0"
                       " | 1010 0,0,0 | 1010 1,0,0 | 1001 KVZ_DATA | 1000 ZPP0000-0100 | "))
      << g_queued[0];

  // Moved and inserted again: the block is reused.
  part.setPosition({3000, 500});
  ASSERT_EQ(part.insertToDrawing(table(), 0), kPartOk);
  EXPECT_EQ(g_blocks.size(), 6u);
  EXPECT_TRUE(contains(g_queued[1], "2 *U7 | 10 3000,500,0"));
  EXPECT_EQ(part.buildBlock(table(), false, nullptr), kPartBlockDefined);

  // Mirrored: with the flag 0 the connection's X is negated for the
  // rotation, with 1 the rotation stays.
  part.setMirrored(true);
  ASSERT_EQ(part.insertToDrawing(table(), 1), kPartOk);
  EXPECT_TRUE(contains(g_queued[2], "41 -1 | 42 1 | 43 1 | 50 4.71239")) << g_queued[2];
  ASSERT_EQ(part.insertToDrawing(table(), 0), kPartOk);
  EXPECT_TRUE(contains(g_queued[3], "41 -1 | 42 1 | 43 1 | 50 1.5708")) << g_queued[3];

  // The id marker: 'i' as the eighth character of the insert's item id.
  part.setIdMarker(true);
  ASSERT_EQ(part.insertToDrawing(table(), 1), kPartOk);
  EXPECT_TRUE(contains(g_queued[4], "1001 KVZ_DATA | 1000 ZPP0000i0100 | ")) << g_queued[4];
  EXPECT_STREQ(getDataValue("_TYPE", findKvzData(part.getXData().head())), "387");
  EXPECT_TRUE(contains(chaintext::show(part.getXData().head()), "1000 ZPP0000-0100"));

  // A builder that takes nothing: no success.
  partfixture::g_builderOpen = false;
  EXPECT_EQ(part.insertToDrawing(table(), 1), kPartNoGeometry);
}

TEST_F(PartTest, InsertsThatCannotBeMade) {
  // Only loaded: no geometry, nothing queued.
  partInsert part;
  ASSERT_EQ(part.loadFromDatabase("ZPP0000-0100", 0, table()), kPartOk);
  EXPECT_EQ(part.insertToDrawing(table(), 0), kPartNoGeometry);

  // A geometry without any connection mark makes no block.
  ASSERT_EQ(part.loadFromDatabase("ZSY0000-0102", 0, table()), kPartOk);
  ASSERT_EQ(part.generateGeometry(table(), nullptr), kPartOk);
  EXPECT_EQ(part.buildBlock(table(), false, nullptr), kPartLookupFailed);
  EXPECT_EQ(part.insertToDrawing(table(), 0), kPartNoGeometry);
  EXPECT_TRUE(g_blocks.empty());

  // A block the builder refuses: nothing queued, no block name.
  ASSERT_EQ(part.loadFromDatabase("ZPP0000-0100", 0, table()), kPartOk);
  ASSERT_EQ(part.generateGeometry(table(), nullptr), kPartOk);
  partfixture::g_failBlockPart = 1;
  EXPECT_EQ(part.insertToDrawing(table(), 0), kPartNoGeometry);
  EXPECT_EQ(part.getBlockName(), nullptr);
  EXPECT_TRUE(g_queued.empty());
}

// The chains are shared: a part that goes leaves its geometry and XData to
// the other holders, whole.
TEST_F(PartTest, ADestroyedPartLeavesItsSharedChainsToTheOtherHolder) {
  T_rb_container geometry, xdata;
  {
    partInsert part;
    ASSERT_EQ(part.loadFromDatabase("ZPP0000-0100", 0, table()), kPartOk);
    ASSERT_EQ(part.generateGeometry(table(), nullptr), kPartOk);
    geometry = part.getGeometry();
    xdata = part.getXData();
    EXPECT_EQ(geometry.refCount(), 2);
  }
  ASSERT_EQ(geometry.refCount(), 1);
  EXPECT_EQ(xdata.refCount(), 1);
  std::string shown = chaintext::show(geometry.head());
  EXPECT_EQ(shown.rfind("0 LINE | 8 0 | ", 0), 0u) << shown;
  EXPECT_STREQ(getDataValue("_TYPE", findKvzData(xdata.head())), "387");
}

TEST(GuideBinding, AllFiveEntriesOrNone) {
  guideLibrary library;
  ASSERT_TRUE(library.open());  // GUIDE.DLL beside the test program
  EXPECT_NE(library.ppDlg, nullptr);
  EXPECT_NE(library.ppFree, nullptr);
  EXPECT_NE(library.setPP2Date, nullptr);
  library.unload();
  EXPECT_EQ(library.module, nullptr);
  EXPECT_EQ(library.ppGetResbufEx, nullptr);

  // A module without the entries does not bind.
  library.module = LoadLibraryW(vl::text::fromUtf8(VL_RUN_DIR "/vlhelp.dll").c_str());
  ASSERT_NE(library.module, nullptr);
  EXPECT_FALSE(library.bind());
  EXPECT_TRUE(library.load());  // a module is held: nothing more is loaded
  EXPECT_EQ(guideLibrary::callGetResbufEx(&library, nullptr, 0, nullptr, nullptr, nullptr, 0,
                                          nullptr, nullptr, nullptr, nullptr, nullptr),
            -1);
  EXPECT_EQ(guideLibrary::callGetResbufEx(nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0,
                                          nullptr, nullptr, nullptr, nullptr, nullptr),
            -1);
}
