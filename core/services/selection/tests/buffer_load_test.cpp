// Loading host selections into the selection buffer: the order of entity
// and block lists, nested blocks once, the entities left out.
#include <cstdlib>
#include <string>
#include <vector>

#include "dispatch/selection/tests/selection_drawing.h"
#include "services/builders/builders.h"
#include "services/builders/list_records.h"
#include "dispatch/selection/selection_wrappers.h"
#include "services/selection/buffer_load.h"
#include "table/export_cast.h"
#include "vlhelp/vlhelp_calls.h"

namespace {

class BufferLoad : public SelectionDrawing {
 protected:
  void TearDown() override {
    deleteSelectionBuffer();
    SelectionDrawing::TearDown();
  }
  // "TYPE" or "TYPE name" (group 2) of each list of the kind.
  static std::vector<std::string> kinds(ListKind kind) {
    std::vector<std::string> out;
    selectionBuffer* buffer = currentSelectionBuffer();
    if (!buffer) return out;
    for (const resbuf_16* list : buffer->lists(kind)) {
      const resbuf_16* type = builders::findCode(list, 0);
      const resbuf_16* name = builders::findCode(list, 2);
      std::string text = type && type->resval.rstring ? type->resval.rstring : "?";
      if (name && name->resval.rstring && (text == "BLOCK" || text == "INSERT"))
        text += std::string(" ") + name->resval.rstring;
      out.push_back(text);
    }
    return out;
  }
  // Block B holds a circle; block A an attribute definition, a line and an
  // insert of B.
  void defineBlocks() {
    gds_point o = {0, 0, 0}, p = {1, 1, 0};
    make(gcutBuildList(RTDXF0, u"BLOCK", 2, u"B", 70, 0, 10, o, 0), nullptr);
    make(gcutBuildList(RTDXF0, u"CIRCLE", 10, o, 40, 1.0, 0), nullptr);
    make(gcutBuildList(RTDXF0, u"ENDBLK", 0), nullptr);
    make(gcutBuildList(RTDXF0, u"BLOCK", 2, u"A", 70, 2, 10, o, 0), nullptr);
    make(gcutBuildList(RTDXF0, u"ATTDEF", 10, o, 40, 1.0, 1, u"", 3, u"Číslo", 2, u"NO", 70, 0, 0), nullptr);
    make(gcutBuildList(RTDXF0, u"LINE", 10, o, 11, p, 0), nullptr);
    make(gcutBuildList(RTDXF0, u"INSERT", 2, u"B", 10, p, 0), nullptr);
    make(gcutBuildList(RTDXF0, u"ENDBLK", 0), nullptr);
  }
  void insertWithAttributes(double x, gds_name name) {
    gds_point at = {x, 0, 0};
    make(gcutBuildList(RTDXF0, u"INSERT", 66, 1, 2, u"A", 10, at, 0), name);
    make(gcutBuildList(RTDXF0, u"ATTRIB", 10, at, 40, 1.0, 1, u"12", 2, u"NO", 70, 0, 0), nullptr);
    make(gcutBuildList(RTDXF0, u"ATTRIB", 10, at, 40, 1.0, 1, u"34", 2, u"NO2", 70, 0, 0), nullptr);
    make(gcutBuildList(RTDXF0, u"SEQEND", 0), nullptr);
  }
};

TEST_F(BufferLoad, OneLineGivesOneEntityListWithItsName) {
  gds_name l;
  line(0, 0, 10, 0, l);
  gds_name set;
  setOf({l}, set);
  loadSelectionBuffer(set, false, true);
  util_acedSSFree(set);
  EXPECT_EQ(kinds(ListKind::Entity), (std::vector<std::string>{"LINE"}));
  EXPECT_TRUE(kinds(ListKind::Block).empty());
  const resbuf_16* head = currentSelectionBuffer()->lists(ListKind::Entity)[0];
  ASSERT_EQ(head->restype, -1);
  EXPECT_EQ(head->resval.rlname[0], l[0]);
  // Its owner (330) travels as entity-name text.
  const resbuf_16* owner = builders::findCode(head, 330);
  ASSERT_NE(owner, nullptr);
  ASSERT_NE(owner->resval.rstring, nullptr);
  EXPECT_NE(std::string(owner->resval.rstring).find('-'), std::string::npos);
}

TEST_F(BufferLoad, InsertsWithAttributesAndNestedBlocksEachBlockOnce) {
  defineBlocks();
  gds_name first, second, plain;
  insertWithAttributes(0, first);
  line(50, 0, 60, 0, plain);
  insertWithAttributes(20, second);
  gds_name set;
  setOf({first, plain, second}, set);
  loadSelectionBuffer(set, false, true);
  EXPECT_EQ(kinds(ListKind::Entity),
            (std::vector<std::string>{"INSERT A", "ATTRIB", "ATTRIB", "SEQEND", "LINE", "INSERT A",
                                      "ATTRIB", "ATTRIB", "SEQEND"}));
  const std::vector<std::string> blocks = {"BLOCK A", "ATTDEF", "LINE", "INSERT B", "ENDBLK",
                                           "BLOCK B", "CIRCLE", "ENDBLK"};
  EXPECT_EQ(kinds(ListKind::Block), blocks);

  // Appending keeps what the buffer holds and collects the blocks anew.
  loadSelectionBuffer(set, true, true);
  EXPECT_EQ(GetBufferEntityCount(), 18);
  EXPECT_EQ(GetBufferBlockCount(), 16);
  // Without append the buffer starts again; without a set it stays empty.
  loadSelectionBuffer(nullptr, false, true);
  EXPECT_EQ(GetBufferEntityCount(), 0);
  EXPECT_EQ(GetBufferBlockCount(), 0);
  util_acedSSFree(set);
}

TEST_F(BufferLoad, DimensionBringsItsAnonymousBlock) {
  gds_point o = {0, 0, 0}, p = {10, 0, 0};
  make(gcutBuildList(RTDXF0, u"BLOCK", 2, u"*D", 70, 1, 10, o, 0), nullptr);
  make(gcutBuildList(RTDXF0, u"LINE", 10, o, 11, p, 0), nullptr);
  gds_resbuf* end = gcutBuildList(RTDXF0, u"ENDBLK", 0);
  int endResult = gcdbEntMake(end);
  gcutRelRb(end);
  ASSERT_EQ(endResult, RTKWORD);
  GcChar made[64] = {};
  ASSERT_EQ(gcedGetInput(made), RTNORM);
  gds_name dimension;
  make(gcutBuildList(RTDXF0, u"DIMENSION", 2, made, 10, o, 13, o, 14, p, 70, 1, 0), dimension);
  gds_name set;
  setOf({dimension}, set);
  loadSelectionBuffer(set, false, true);
  util_acedSSFree(set);
  std::vector<std::string> blocks = kinds(ListKind::Block);
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0], "BLOCK " + vl::text::toUtf8(made));
  EXPECT_EQ(blocks[1], "LINE");
  EXPECT_EQ(blocks[2], "ENDBLK");
}

TEST_F(BufferLoad, MissingBlockDefinitionStillLoadsTheInsert) {
  selectionBuffer buffer;
  std::vector<std::string> collected;
  collectBlock(buffer, "NOSUCH", collected);
  EXPECT_EQ(buffer.count(ListKind::Block), 0);
  EXPECT_TRUE(collected.empty());
  defineBlocks();
  collectBlock(buffer, "b", collected);  // case ignored
  collectBlock(buffer, "B", collected);
  EXPECT_EQ(buffer.count(ListKind::Block), 3);
  EXPECT_EQ(collected, (std::vector<std::string>{"b"}));
}

TEST_F(BufferLoad, AnnotativeViewportsAndClipBoundariesLeftOutWithHelpShownOnce) {
  setenv("VL_MODULE_PATH", VL_RUN_DIR, 1);
  gds_name text, second, viewport, boundary, plain;
  gds_point at = {0, 0, 0};
  make(gcutBuildList(RTDXF0, u"TEXT", 10, at, 40, 2.5, 1, u"popis", 0), text);
  makeAnnotative(text);
  make(gcutBuildList(RTDXF0, u"TEXT", 10, at, 40, 2.5, 1, u"druhý", 0), second);
  makeAnnotative(second);
  toPaperSpace(new GcDbViewport, viewport);
  toPaperSpace(new GcDbLine(GcGePoint3d(0, 0, 0), GcGePoint3d(5, 5, 0)), boundary);
  {
    GcDbEntity* e = open<GcDbEntity>(boundary, GcDb::kForWrite);
    e->addPersistentReactor(idOf(viewport));
    e->close();
  }
  line(0, 1, 1, 1, plain);
  gds_name set;
  setOf({text, second, viewport, boundary, plain}, set);

  HMODULE help = LoadLibraryW(u"vlhelp.dll");
  ASSERT_NE(help, nullptr);
  auto calls = vl::exportAs<VlHelpCallsProc>(GetProcAddress(help, "vlhelpCalls"))();
  int before = calls->count;
  loadSelectionBuffer(set, false, true);
  EXPECT_EQ(kinds(ListKind::Entity), (std::vector<std::string>{"LINE"}));
  EXPECT_EQ(calls->count, before + 1);
  EXPECT_EQ(calls->command, kAnnotativeHelpCommand);
  EXPECT_EQ(calls->data, kAnnotativeHelpTopic);
  EXPECT_EQ(calls->file[0], u'\0');

  // Nothing annotative: no help.
  gds_name rest;
  setOf({plain}, rest);
  loadSelectionBuffer(rest, false, true);
  EXPECT_EQ(calls->count, before + 1);
  util_acedSSFree(rest);
  util_acedSSFree(set);
  FreeLibrary(help);
}

// The preparation steps get the inverse of CELTSCALE and the layer map.
double g_factor = 0;
int g_mappings = 0;

TEST_F(BufferLoad, PreparationStepsRunWithTheInverseLinetypeScale) {
  setBufferLoadSteps([](selectionBuffer&, double factor) { g_factor = factor; },
                     [](const layerMap*) { ++g_mappings; });
  gds_resbuf scale{};
  scale.restype = RTREAL;
  scale.resval.rreal = 4.0;
  ASSERT_EQ(gcedSetVar(u"CELTSCALE", &scale), RTNORM);
  gds_name l;
  line(0, 0, 1, 0, l);
  gds_name set;
  setOf({l}, set);
  loadSelectionBuffer(set, false, false);
  EXPECT_DOUBLE_EQ(g_factor, 0.25);
  EXPECT_EQ(g_mappings, 1);
  loadSelectionBuffer(set, false, true);  // layer names kept
  EXPECT_EQ(g_mappings, 1);
  util_acedSSFree(set);
  setBufferLoadSteps(nullptr, nullptr);
}

}  // namespace
