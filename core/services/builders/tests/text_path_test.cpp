// The text path's order and its treatment of blocks, dimensions and
// inserts, seen by an entity make that records what it is given.
#include <string>
#include <vector>

#include "drawing_support.h"
#include "gcdb/HostSession.h"
#include "gcdb/gds.h"
#include "list_text.h"
#include "resbuf/chain.h"
#include "resbuf/id_text.h"
#include "services/builders/builders.h"
#include "services/builders/text_path.h"
#include "dispatch/wrappers/entity_wrappers.h"
#include "dispatch/wrappers/input_wrappers.h"

namespace {

const double kO[3] = {0, 0, 0};

std::vector<std::string> g_made;
int g_refuseAt = -1;

// Records the list; the ENDBLK of an anonymous block gets the host's answer
// for a renamed block, with the new name as input text.
int recordingMake(const resbuf_16* list) {
  // Object-id groups hold entity names here: listed as their text.
  resbuf_16* copy = copyResbufA(list, true, false);
  convertIdGroups(copy, IdGroupsTo::Text);
  g_made.push_back(listText(copy));
  freeResbufA(copy, false);
  if (static_cast<int>(g_made.size()) - 1 == g_refuseAt) return RTREJ;
  const resbuf_16* type = list;
  while (type && type->restype != 0) type = type->rbnext;
  if (type && std::string(type->resval.rstring) == "ENDBLK") {
    vl::host::setInputText(u"*U42");
    return RTKWORD;
  }
  return RTNORM;
}

class TextPath : public BuilderDrawing {
 protected:
  void SetUp() override {
    BuilderDrawing::SetUp();
    g_made.clear();
    g_refuseAt = -1;
  }
  void TearDown() override {
    setTextPathEntMake(nullptr);
    BuilderDrawing::TearDown();
  }
  void block(const char* name, int flags, std::vector<resbuf_16*> entities) {
    alt_blkmake(0, const_cast<char*>(name), flags, 0, 0, 0);
    for (resbuf_16* e : entities) {
      alt_blkmake(1, e, 0, 0, 0, 0);
      freeResbufA(e, false);
    }
    char out[kBlockNameBufferSize];
    alt_blkmake(2, out, 0, 0, 0, 0);
  }
  void entity(resbuf_16* list) {
    alt_entmake_txt(list, 0);
    freeResbufA(list, false);
  }
};

TEST_F(TextPath, BlocksFirstThenEntitiesWithRenamesAndDimensionBlocks) {
  // An anonymous block with other content that the drawing has already.
  draw(buildResbufA(0, 0, "BLOCK", 2, "*U", 70, 1, 10, kO, kBuildEndDxf));
  draw(buildResbufA(0, 0, "POINT", 8, "0", 10, kO, kBuildEndDxf));
  resbuf_16* end = buildResbufA(0, 0, "ENDBLK", kBuildEndDxf);
  EXPECT_EQ(util_acdbEntMake(end), RTKWORD);
  freeResbufA(end, false);
  char made[64];
  util_acedGetInput(made, sizeof made);
  setTextPathEntMake(recordingMake);

  // Lists before any BLOCK are passed over.
  resbuf_16* stray = buildResbufA(0, 0, "LINE", 10, kO, kBuildEndDxf);
  alt_blkmake(1, stray, 0, 0, 0, 0);
  freeResbufA(stray, false);
  block("*U7", 1, {buildResbufA(0, 0, "LINE", 10, kO, kBuildEndDxf)});
  block("*D1", 1, {buildResbufA(0, 0, "LINE", 10, kO, kBuildEndDxf)});
  block(made, 1, {buildResbufA(0, 0, "POINT", 10, kO, kBuildEndDxf)});
  entity(buildResbufA(0, 0, "INSERT", 2, "*u7", 10, kO, kBuildEndDxf));
  entity(buildResbufA(0, 0, "DIMENSION", 2, "*D1", 10, kO, kBuildEndDxf));
  entity(buildResbufA(0, 0, "LINE", 330, "1F-0", 10, kO, kBuildEndDxf));
  // A block left open is not made.
  alt_blkmake(0, const_cast<char*>("OPEN"), 0, 0, 0, 0);
  DXF_EOF(1);

  std::vector<std::string> expected = {
      "0=BLOCK 62=256 6=BYLAYER 2=*U7 70=1 10=(0,0,0)",
      "0=LINE 62=256 6=BYLAYER 10=(0,0,0)",
      "0=ENDBLK 62=256 6=BYLAYER",
      "0=BLOCK 62=256 6=BYLAYER 2=* 70=1 10=(0,0,0)",
      "0=POINT 62=256 6=BYLAYER 10=(0,0,0)",
      "0=ENDBLK 62=256 6=BYLAYER",
      "0=INSERT 62=256 6=BYLAYER 2=*U42 10=(0,0,0)",
      "0=DIMENSION 62=256 6=BYLAYER 10=(0,0,0)",
      "0=LINE 62=256 6=BYLAYER 330=1F-0 10=(0,0,0)",
  };
  EXPECT_EQ(g_made, expected);
}

TEST_F(TextPath, RenameListOfTheCallerAndAStopAtTheFirstRefusal) {
  setTextPathEntMake(recordingMake);
  dxfBuilder builder;
  resbuf_16* lists[] = {
      buildResbufA(0, 0, "BLOCK", 2, "*U3", 70, 1, 10, kO, kBuildEndDxf),
      buildResbufA(0, 0, "ENDBLK", kBuildEndDxf),
  };
  for (resbuf_16* l : lists) {
    builder.queue(l, ListKind::Block, false);
    freeResbufA(l, false);
  }
  resbuf_16* entities[] = {
      buildResbufA(0, 0, "LINE", 8, "A", kBuildEndDxf),
      buildResbufA(0, 0, "LINE", 8, "B", kBuildEndDxf),
      buildResbufA(0, 0, "LINE", 8, "C", kBuildEndDxf),
  };
  for (resbuf_16* l : entities) {
    builder.queue(l, ListKind::Entity, false);
    freeResbufA(l, false);
  }
  g_refuseAt = 3;  // the second entity
  blockRenameList renames;
  EXPECT_FALSE(makeEntities(builder, &renames));
  EXPECT_EQ(g_made.size(), 4u);
  ASSERT_EQ(renames.size(), 1u);
  EXPECT_STREQ(renames[0].oldName, "*U3");
  EXPECT_STREQ(renames[0].newName, "*U42");
}

}  // namespace
