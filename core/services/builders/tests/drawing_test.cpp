// Builds finished into the stand-in host's drawing, checked in the saved
// drawing file as python3-ezdxf reads it.
#include <cstring>

#include "drawing_support.h"
#include "gcdb/gds.h"
#include "resbuf/chain.h"
#include "resbuf/id_text.h"
#include "dispatch/wrappers/entity_wrappers.h"
#include "dispatch/wrappers/input_wrappers.h"
#include "services/builders/builder_slots.h"
#include "services/builders/builders.h"
#include "services/builders/text_path.h"

namespace {

const double kOrigin[3] = {0, 0, 0};
const double kA[3] = {1, 2, 0};
const double kB[3] = {4, 6, 0};
const double kC[3] = {10, 10, 0};

struct Owned {
  resbuf_16* list;
  ~Owned() { freeResbufA(list, false); }
};

// A tool module's view: nothing but the function table.
Export2D& toolTable() {
  static Export2D table{};
  fillBuilderSlots(table);
  fillSelectionWalkSlots(table);
  return table;
}

TEST_F(BuilderDrawing, ToolDrawsThroughTheTable) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  Export2D& t = toolTable();
  const double elevation[3] = {0, 0, 0};
  const double v[3][3] = {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}};
  Owned line{buildResbufA(0, 0, "LINE", 8, "WALL", 10, kA, 11, kB, kBuildEndDxf)};
  Owned circle{buildResbufA(0, 0, "CIRCLE", 8, "0", 10, kC, 40, 2.5, kBuildEndDxf)};
  Owned polyline{buildResbufA(0, 0, "POLYLINE", 8, "WALL", 66, 1, 10, elevation, 70, 1, kBuildEndDxf)};
  Owned vertex0{buildResbufA(0, 0, "VERTEX", 8, "WALL", 10, v[0], kBuildEndDxf)};
  Owned vertex1{buildResbufA(0, 0, "VERTEX", 8, "WALL", 10, v[1], 42, 0.5, kBuildEndDxf)};
  Owned vertex2{buildResbufA(0, 0, "VERTEX", 8, "WALL", 10, v[2], kBuildEndDxf)};
  Owned seqend{buildResbufA(0, 0, "SEQEND", kBuildEndDxf)};
  Owned doorLine{buildResbufA(0, 0, "LINE", 8, "0", 10, kOrigin, 11, kA, kBuildEndDxf)};
  Owned insert{buildResbufA(0, 0, "INSERT", 8, "0", 2, "DOOR", 10, kC, kBuildEndDxf)};

  t.DXF_HEADER_BIN();
  for (resbuf_16* l : {line.list, circle.list, polyline.list, vertex0.list, vertex1.list,
                       vertex2.list, seqend.list})
    EXPECT_EQ(t.alt_entmake_bin(l, 0), RTNORM);
  char name[kBlockNameBufferSize];
  EXPECT_EQ(t.alt_blkmake_bin(0, const_cast<char*>("DOOR"), 0, 0, 0, 0), RTNORM);
  EXPECT_EQ(t.alt_blkmake_bin(1, doorLine.list, 0, 0, 0, 0), RTNORM);
  EXPECT_EQ(t.alt_blkmake_bin(2, name, 0, 0, 0, 0), RTNORM);
  EXPECT_STREQ(name, "DOOR");
  EXPECT_EQ(t.alt_entmake_bin(insert.list, 0), RTNORM);
  t.DXF_EOF_BIN(1);

  EXPECT_EQ(binaryBuilder(), nullptr);
  EXPECT_EQ(describe("tool.dxf"),
            "M ['LINE', 'WALL', (1.0, 2.0, 0.0), (4.0, 6.0, 0.0)]\n"
            "M ['CIRCLE', '0', (10.0, 10.0, 0.0), 2.5]\n"
            "M ['LWPOLYLINE', 'WALL', [(0.0, 0.0, 0.0), (10.0, 0.0, 0.5), (10.0, 5.0, 0.0)], True, 0.0, 0.0]\n"
            "M ['INSERT', '0', 'DOOR', (10.0, 10.0, 0.0)]\n"
            "B DOOR [['LINE', '0', (0.0, 0.0, 0.0), (1.0, 2.0, 0.0)]]\n");
  // A second finish has nothing left to make.
  t.DXF_EOF_BIN(1);
  EXPECT_EQ(describe("again.dxf"), describe("tool.dxf"));
}

TEST_F(BuilderDrawing, CancelMakesTheErasedEntitiesAgain) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const double bulged[3] = {3, 0, 0};
  draw(buildResbufA(0, 0, "LINE", 8, "WALL", 62, 3, 10, kA, 11, kB, kBuildEndDxf));
  draw(buildResbufA(0, 0, "CIRCLE", 8, "0", 10, kC, 40, 2.5, kBuildEndDxf));
  draw(buildResbufA(0, 0, "LWPOLYLINE", 100, "AcDbEntity", 8, "0", 100, "AcDbPolyline", 90, 2, 70, 1,
                    10, kA, 42, 0.25, 10, bulged, kBuildEndDxf));
  draw(buildResbufA(0, 0, "TEXT", 8, "0", 10, kB, 40, 2.0, 1, "Dveře", kBuildEndDxf));
  std::string before = describe("before.dxf");
  ASSERT_NE(before.find("TEXT"), std::string::npos) << before;

  ASSERT_EQ(selectAllAndErase(), 4);
  EXPECT_EQ(describe("erased.dxf"), "");

  // The module queues something of its own, then gives up.
  Owned line{buildResbufA(0, 0, "LINE", 8, "0", 10, kOrigin, 11, kC, kBuildEndDxf)};
  DXF_HEADER_BIN();
  for (int i = 0; i < 3; ++i) alt_entmake_bin(line.list, 0);
  DXF_EOF_BIN(0);

  EXPECT_EQ(describe("after.dxf"), before);
  // The buffer is still there; its walk was left past the end.
  EXPECT_EQ(GetBufferEntityCount(), 4);
  EXPECT_NE(alt_entnext(0), nullptr);
}

TEST_F(BuilderDrawing, CancelWithoutASelectionBufferMakesNothing) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  Owned line{buildResbufA(0, 0, "LINE", 8, "0", 10, kOrigin, 11, kC, kBuildEndDxf)};
  DXF_HEADER();
  alt_entmake_txt(line.list, 0);
  DXF_EOF(0);
  EXPECT_EQ(textBuilder(), nullptr);
  EXPECT_EQ(describe("nothing.dxf"), "");
}

TEST_F(BuilderDrawing, AnonymousBlockAndItsInsertGetTheHostsName) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  Owned blockLine{buildResbufA(0, 0, "LINE", 8, "0", 10, kOrigin, 11, kB, kBuildEndDxf)};
  Owned insert{buildResbufA(0, 0, "INSERT", 8, "0", 2, "*U7", 10, kC, kBuildEndDxf)};
  // Another anonymous block exists already, so the host cannot keep *U7's number by chance.
  draw(buildResbufA(0, 0, "BLOCK", 2, "*U", 70, 1, 10, kOrigin, kBuildEndDxf));
  draw(buildResbufA(0, 0, "CIRCLE", 8, "0", 10, kOrigin, 40, 1.0, kBuildEndDxf));
  resbuf_16* end = buildResbufA(0, 0, "ENDBLK", kBuildEndDxf);
  util_acedGetInput(nullptr, 0);
  convertIdGroups(end, IdGroupsTo::Names);
  EXPECT_EQ(util_acdbEntMake(end), RTKWORD);
  freeResbufA(end, true);

  DXF_HEADER();
  EXPECT_EQ(alt_blkmake(0, const_cast<char*>("*U7"), 1, 0, 0, 0), RTNORM);
  EXPECT_EQ(alt_blkmake(1, blockLine.list, 0, 0, 0, 0), RTNORM);
  char name[kBlockNameBufferSize];
  EXPECT_EQ(alt_blkmake(2, name, 0, 0, 0, 0), RTNORM);
  EXPECT_EQ(alt_entmake_txt(insert.list, 0), RTNORM);
  DXF_EOF(1);

  std::string drawing = describe("anonymous.dxf");
  std::size_t at = drawing.find("M ['INSERT', '0', '");
  ASSERT_NE(at, std::string::npos) << drawing;
  std::string inserted = drawing.substr(at + 19, drawing.find('\'', at + 19) - at - 19);
  EXPECT_NE(inserted, "*U7");
  EXPECT_EQ(inserted.rfind("*U", 0), 0u);
  EXPECT_NE(drawing.find("B " + inserted + " [['LINE', '0', (0.0, 0.0, 0.0), (4.0, 6.0, 0.0)]]"),
            std::string::npos)
      << drawing;
}

TEST_F(BuilderDrawing, CreateBlockDefHandsBackNameAndEntityNameText) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  Owned circle{buildResbufA(0, 0, "CIRCLE", 8, "0", 10, kA, 40, 1.5, kBuildEndDxf)};
  EXPECT_EQ(CreateBlockDef(0, const_cast<char*>("*U7"), reinterpret_cast<void*>(1), 0, 0, 0), RTNORM);
  EXPECT_EQ(CreateBlockDef(1, circle.list, nullptr, 0, 0, 0), RTNORM);
  char name[kBlockNameBufferSize];
  char text[kBlockTextBufferSize] = "stale";
  EXPECT_EQ(CreateBlockDef(2, name, text, 0, 0, 0), RTNORM);
  EXPECT_EQ(blockDefinitionBuilder(), nullptr);
  EXPECT_EQ(std::string(name).rfind("*U", 0), 0u) << name;
  EXPECT_STRNE(name, "*U7");
  ASSERT_NE(std::strchr(text, '-'), nullptr) << text;
  EXPECT_NE(describe("created.dxf").find("B " + std::string(name) + " [['CIRCLE', '0', (1.0, 2.0, 0.0), 1.5]]"),
            std::string::npos);

  // A named block: its own name, and a discarded one leaves nothing.
  EXPECT_EQ(CreateBlockDef(0, const_cast<char*>("WINDOW"), nullptr, 0, 0, 0), RTNORM);
  EXPECT_EQ(CreateBlockDef(1, circle.list, nullptr, 0, 0, 0), RTNORM);
  EXPECT_EQ(CreateBlockDef(2, name, text, 0, 0, 0), RTNORM);
  EXPECT_STREQ(name, "WINDOW");
  EXPECT_EQ(CreateBlockDef(0, const_cast<char*>("GONE"), nullptr, 0, 0, 0), RTNORM);
  EXPECT_EQ(CreateBlockDef(3, nullptr, nullptr, 0, 0, 0), RTNORM);
  EXPECT_EQ(blockDefinitionBuilder(), nullptr);
  std::string drawing = describe("named.dxf");
  EXPECT_NE(drawing.find("B WINDOW "), std::string::npos) << drawing;
  EXPECT_EQ(drawing.find("GONE"), std::string::npos) << drawing;
}

TEST_F(BuilderDrawing, NamedBlockWithOtherContentKeepsTheDrawingsDefinition) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  draw(buildResbufA(0, 0, "BLOCK", 2, "B", 70, 0, 10, kOrigin, kBuildEndDxf));
  draw(buildResbufA(0, 0, "LINE", 8, "0", 10, kOrigin, 11, kA, kBuildEndDxf));
  draw(buildResbufA(0, 0, "ENDBLK", kBuildEndDxf));
  Owned point{buildResbufA(0, 0, "POINT", 8, "0", 10, kC, kBuildEndDxf)};
  Owned insert{buildResbufA(0, 0, "INSERT", 8, "0", 2, "B", 10, kB, kBuildEndDxf)};
  alt_blkmake(0, const_cast<char*>("B"), 0, 0, 0, 0);
  alt_blkmake(1, point.list, 0, 0, 0, 0);
  char name[kBlockNameBufferSize];
  alt_blkmake(2, name, 0, 0, 0, 0);
  alt_entmake_txt(insert.list, 0);
  DXF_EOF(1);
  EXPECT_EQ(describe("kept.dxf"),
            "M ['INSERT', '0', 'B', (4.0, 6.0, 0.0)]\n"
            "B B [['LINE', '0', (0.0, 0.0, 0.0), (1.0, 2.0, 0.0)]]\n");
}

TEST_F(BuilderDrawing, RefusedEntityStopsThePass) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  Owned first{buildResbufA(0, 0, "LINE", 8, "0", 10, kOrigin, 11, kA, kBuildEndDxf)};
  Owned refused{buildResbufA(0, 0, "LINE", 8, "0", 6, "NO_SUCH_LINETYPE", 10, kA, 11, kB, kBuildEndDxf)};
  Owned later{buildResbufA(0, 0, "CIRCLE", 8, "0", 10, kC, 40, 1.0, kBuildEndDxf)};
  Owned blockLine{buildResbufA(0, 0, "LINE", 8, "0", 10, kOrigin, 11, kC, kBuildEndDxf)};
  alt_blkmake(0, const_cast<char*>("KEPT"), 0, 0, 0, 0);
  alt_blkmake(1, blockLine.list, 0, 0, 0, 0);
  char name[kBlockNameBufferSize];
  alt_blkmake(2, name, 0, 0, 0, 0);
  // Lists outside a BLOCK ... ENDBLK pair are not made.
  alt_blkmake(1, later.list, 0, 0, 0, 0);
  for (resbuf_16* l : {first.list, refused.list, later.list}) alt_entmake_txt(l, 0);
  DXF_EOF(1);
  EXPECT_EQ(describe("stopped.dxf"),
            "M ['LINE', '0', (0.0, 0.0, 0.0), (1.0, 2.0, 0.0)]\n"
            "B KEPT [['LINE', '0', (0.0, 0.0, 0.0), (10.0, 10.0, 0.0)]]\n");
}

}  // namespace
