// The reactors at command boundaries: protected blocks through PURGE, and the
// armed layer of the next drawing command.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/gcads.h"
#include "gced/GcEditorReactor.h"
#include "gced/host.h"
#include "gced/session.h"
#include "services/reactors/editor_reactor.h"
#include "table/export2d.h"

namespace {

using vl::editor::Input;

class Reactors : public ::testing::Test {
 protected:
  void SetUp() override {
    purgeFile = ::testing::TempDir() + "vlpurge" + std::to_string(getpid()) + ".dat";
    std::ofstream(purgeFile) << "[UNPURGEABLE]\r\n1=KEEP\r\n2=KEEP2\r\n4=GONE\r\n";
    db = new GcDbDatabase;
    gcdbHostApplicationServices()->setWorkingDatabase(db);
    vl::editor::session().reset();
    for (const char16_t* name : {u"KEEP", u"KEEP2", u"GONE"}) addBlock(name);
    addLayer(u"TARGET");
    reactor = new Vl2DEditorReactor(std::u16string(purgeFile.begin(), purgeFile.end()));
    getGcEditor()->addReactor(reactor);
    SetPurgeAllowed(0);
  }
  void TearDown() override {
    getGcEditor()->removeReactor(reactor);
    delete reactor;
    SetPurgeAllowed(0);
    vl::editor::session().reset();
    gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
    std::remove(purgeFile.c_str());
  }
  void addBlock(const char16_t* name) {
    GcDbBlockTable* table = nullptr;
    db->getBlockTable(table, GcDb::kForWrite);
    auto* block = new GcDbBlockTableRecord;
    block->setName(name);
    GcDbObjectId id;
    if (table->add(id, block) == Gcad::eOk) block->close();
    else delete block;
    table->close();
  }
  void addLayer(const char16_t* name) {
    GcDbLayerTable* table = nullptr;
    db->getLayerTable(table, GcDb::kForWrite);
    auto* layer = new GcDbLayerTableRecord;
    layer->setName(name);
    if (table->add(layer) == Gcad::eOk) layer->close();
    else delete layer;
    table->close();
  }
  bool hasBlock(const char16_t* name) {
    GcDbBlockTable* table = nullptr;
    db->getBlockTable(table, GcDb::kForRead);
    bool has = table->has(name);
    table->close();
    return has;
  }
  GcDbObjectId layerId(const char16_t* name) {
    GcDbLayerTable* table = nullptr;
    db->getLayerTable(table, GcDb::kForRead);
    GcDbObjectId id;
    table->getAt(name, id);
    table->close();
    return id;
  }
  bool hasSuppressEntry() {
    GcDbDictionary* named = nullptr;
    db->getNamedObjectsDictionary(named, GcDb::kForRead);
    bool has = named->has(kPurgeSuppressKey);
    named->close();
    return has;
  }
  void purgeAllBlocks(const char16_t* command) {
    auto& s = vl::editor::session();
    s.queueText(u"Blocks");
    s.queueText(u"*");
    s.queueText(u"No");
    EXPECT_EQ(vl::editor::executeCommand(command), RTNORM);
  }
  // LINE from 0,0 to 10,0; the layer of the line drawn.
  std::u16string drawLine() {
    auto& s = vl::editor::session();
    s.queueText(u"0,0");
    s.queueText(u"10,0");
    Input enter;
    enter.kind = Input::Enter;
    s.queue(enter);
    EXPECT_EQ(vl::editor::executeCommand(u"LINE"), RTNORM);
    gds_name last;
    EXPECT_EQ(gcdbEntLast(last), RTNORM);
    gds_resbuf* data = gcdbEntGet(last);
    std::u16string layer;
    for (gds_resbuf* r = data; r; r = r->rbnext)
      if (r->restype == 8) layer = r->resval.rstring;
    gcutRelRb(data);
    return layer;
  }

  std::string purgeFile;
  GcDbDatabase* db = nullptr;
  Vl2DEditorReactor* reactor = nullptr;
};

TEST_F(Reactors, PurgeListStopsAtTheFirstMissingKey) {
  ASSERT_EQ(reactor->protectedNames().size(), 2u);
  EXPECT_EQ(reactor->protectedNames()[0].str(), u"KEEP");
  EXPECT_EQ(reactor->protectedNames()[1].str(), u"KEEP2");
  Vl2DEditorReactor none(u"/nonexistent/VlPurge.dat");
  EXPECT_TRUE(none.protectedNames().empty());
}

TEST_F(Reactors, ProtectedBlocksOutlivePurge) {
  purgeAllBlocks(u"-purge");
  EXPECT_TRUE(hasBlock(u"KEEP"));
  EXPECT_TRUE(hasBlock(u"KEEP2"));
  EXPECT_FALSE(hasBlock(u"GONE"));
  EXPECT_FALSE(hasSuppressEntry()) << "the protection exists only while PURGE runs";

  SetPurgeAllowed(1);
  purgeAllBlocks(u"_PURGE");
  EXPECT_FALSE(hasBlock(u"KEEP"));
  EXPECT_FALSE(hasSuppressEntry());
}

TEST_F(Reactors, ArmedLayerHoldsForTheNextDrawingCommand) {
  GcDbObjectId previous = db->clayer();
  reactor->arm(layerId(u"TARGET"), nullptr);
  EXPECT_EQ(drawLine(), u"TARGET");
  EXPECT_EQ(db->clayer(), previous);
  EXPECT_FALSE(reactor->armed());
  EXPECT_EQ(drawLine(), u"0");
}

TEST_F(Reactors, OtherCommandsDropTheArming) {
  reactor->arm(layerId(u"TARGET"), nullptr);
  reactor->commandWillStart(u"ZOOM");
  reactor->commandEnded(u"ZOOM");
  EXPECT_FALSE(reactor->armed());
  EXPECT_EQ(drawLine(), u"0");
}

TEST_F(Reactors, NestedCommandsKeepTheLayerUntilTheOuterEnds) {
  GcDbObjectId previous = db->clayer();
  reactor->arm(layerId(u"TARGET"), u"Standard");
  reactor->commandWillStart(u"_LINE");
  EXPECT_EQ(db->clayer(), layerId(u"TARGET"));
  reactor->commandWillStart(u"'ZOOM");
  reactor->commandEnded(u"'ZOOM");
  EXPECT_EQ(db->clayer(), layerId(u"TARGET"));
  EXPECT_TRUE(reactor->armed());
  reactor->commandCancelled(u"_LINE");
  EXPECT_EQ(db->clayer(), previous);
  EXPECT_FALSE(reactor->armed());
}

TEST_F(Reactors, InstallIsOnceAndArmingNeedsTheReactor) {
  armNextCommandLayer(layerId(u"TARGET"), nullptr);  // nothing installed: no effect
  EXPECT_EQ(editorReactor(), nullptr);
  installEditorReactor();
  Vl2DEditorReactor* first = editorReactor();
  ASSERT_NE(first, nullptr);
  installEditorReactor();
  EXPECT_EQ(editorReactor(), first);
  EXPECT_NE(gcrxClassDictionary()->at(u"Vl2DEditorReactor"), nullptr);
  EXPECT_EQ(first->isA(), gcrxClassDictionary()->at(u"Vl2DEditorReactor"));
  armNextCommandLayer(layerId(u"TARGET"), nullptr);
  EXPECT_TRUE(first->armed());
  removeEditorReactor();
  EXPECT_EQ(editorReactor(), nullptr);
  EXPECT_EQ(gcrxClassDictionary()->at(u"Vl2DEditorReactor"), nullptr);
}

TEST_F(Reactors, SlotIsFilled) {
  Export2D table{};
  fillReactorSlots(table);
  EXPECT_EQ(table.SetPurgeAllowed, &SetPurgeAllowed);
  EXPECT_EQ(SetPurgeAllowed(0x101), 5100);
}

}  // namespace
