// Command strings: whole words, layer keys after layer command words, the
// tokens of a command chain, and commands run by the stand-in host.
#include <string>
#include <vector>

#include "gcdb/GcDbSymbolTables.h"
#include "gced/GcEdCommandStack.h"
#include "gced/gced.h"
#include "platform/cp1250_literal.h"
#include "resbuf/chain.h"
#include "services/variables/command_string.h"
#include "slot_fixture.h"
#include "text/text_conversion.h"

using namespace vl::literals;

namespace {

// What the test commands heard.
std::vector<std::u16string> heard;
int heardEcho = -1;

// Takes texts until an empty one (or the input ends).
void recordCommand() {
  gds_resbuf echo{};
  if (gcedGetVar(u"CMDECHO", &echo) == RTNORM)
    heardEcho = echo.resval.rint;
  for (;;) {
    GcChar text[256] = {0};
    if (gcedGetString(1, u"Text: ", text, 256) != RTNORM || !text[0])
      return;
    heard.push_back(text);
  }
}

void quietCommand() { heard.push_back(u"quiet"); }

bool makeLayer(GcDbDatabase* db, const std::string& narrowName) {
  WCHAR* name = narrowToWideDup(narrowName.c_str(), false);
  GcDbLayerTable* table = nullptr;
  bool ok = db->getLayerTable(table, GcDb::kForWrite) == Gcad::eOk;
  if (ok && !table->has(name)) {
    auto* layer = new GcDbLayerTableRecord;
    layer->setName(name);
    ok = table->add(layer) == Gcad::eOk;
    if (ok)
      layer->close();
    else
      delete layer;
  }
  if (table)
    table->close();
  std::free(name);
  return ok;
}

std::vector<std::string> createdKeys;

class CommandSlots : public SlotTest {
 protected:
  void SetUp() override {
    SlotTest::SetUp();
    heard.clear();
    heardEcho = -1;
    createdKeys.clear();
    getCommandStack()->addCommand(u"VLTEST", u"_VLREC", u"VLREC", 0, recordCommand);
    getCommandStack()->addCommand(u"VLTEST", u"_VLQUIET", u"VLQUIET", 0, quietCommand);
    // The layer map: two keys, one of them mapped to a Czech name.
    SetLayerRecord("ZED", "A-Zeď"_cp1250, "Continuous", "", 1, 0, -3, 1, 0, 0);
    SetLayerRecord("Okno", "A-OKNA", "Continuous", "", 2, 0, -3, 1, 0, 0);
    variableSlotHost host;
    host.createKeyLayers = [](layerMap* map, const std::vector<std::string>& keys) {
      for (const std::string& key : keys) {
        layerInfo record;
        ASSERT_TRUE(map->find(key, &record));
        createdKeys.push_back(key);
        makeLayer(gcdbHostApplicationServices()->workingDatabase(), record.name);
      }
    };
    setVariableSlotHost(host);
  }
  void TearDown() override {
    getCommandStack()->removeGroup(u"VLTEST");
    SlotTest::TearDown();
  }
  std::u16string currentLayer() {
    gds_resbuf rb{};
    if (gcedGetVar(u"CLAYER", &rb) != RTNORM)
      return u"?";
    std::u16string name = rb.resval.rstring;
    std::free(rb.resval.rstring);
    return name;
  }
};

TEST(CommandStrings, WholeWords) {
  struct Case {
    const char* text;
    const char* word;
    std::size_t expected;
  } cases[] = {
      {"a key b", "key", 2},
      {"key", "key", 0},
      {"key,x", "key", 0},
      {"x\tkey\n", "key", 2},
      {"\xE9key\x9A", "key", 1},  // bytes from 128 delimit
      {"keyb", "key", std::string::npos},
      {"akey key", "key", std::string::npos},  // only the first occurrence counts
      {"a-key", "key", std::string::npos},
      {"", "key", std::string::npos},
  };
  for (const Case& c : cases)
    EXPECT_EQ(findWholeWord(c.text, c.word), c.expected) << c.text;
  EXPECT_EQ(findWholeWord("key akey key", "key", 1), std::string::npos);
  EXPECT_EQ(findWholeWord("key akey key", "key", 6), 9u);

  struct LayerCase {
    const char* text;
    bool found;
  } words[] = {{"_-layer _s x", true}, {"chprop", true},  {"x,_change", true},
               {"clayer\n", true},     {"_clayers", false}, {"-layerx", false},
               {"layer", false}};
  for (const LayerCase& c : words)
    EXPECT_EQ(findLayerCommand(c.text), c.found) << c.text;
}

TEST(CommandStrings, Tokens) {
  struct Case {
    const char* command;
    std::vector<std::string> tokens;
  } cases[] = {
      {"_line\n0,0\n1,1\n\n", {"_line", "0,0", "1,1", ""}},
      {"\\", {"\\"}},
      {"_line\\\\\n", {"_line", "\\", ""}},
      {"a\\b", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"x\n", {"x"}},
      {"", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(commandTokens(c.command), c.tokens) << c.command;
}

TEST_F(CommandSlots, LayerKeysAfterLayerWordsBecomeLayerNames) {
  struct Case {
    const char* command;
    std::string prepared;
    std::vector<std::string> created;
  } cases[] = {
      {"_-LAYER _S ZED ", "_-layer _s " + std::string("A-Zeď"_cp1250) + " ", {"ZED"}},
      {"_CHPROP\nOKNO,ZED\n", "_chprop\nA-OKNA," + std::string("A-Zeď"_cp1250) + "\n",
       {"ZED", "Okno"}},
      {"_-LAYER _S XZED ZED", "_-layer _s xzed zed", {}},  // first occurrence inside a word
      {"_LINE ZED", "_line zed", {}},                      // no layer command word
  };
  for (const Case& c : cases) {
    createdKeys.clear();
    EXPECT_EQ(postCommandString(c.command), c.prepared) << c.command;
    EXPECT_EQ(createdKeys, c.created) << c.command;
  }
  SetLayerKeyMapping(0);
  createdKeys.clear();
  EXPECT_EQ(postCommandString("_-LAYER _S ZED "), "_-LAYER _S ZED ");
  EXPECT_TRUE(createdKeys.empty());
}

TEST_F(CommandSlots, ExecCommandRunsTheMappedString) {
  // An upper-case command string with a key standing alone: sent in lower
  // case with the key's layer, which is made first.
  EXPECT_EQ(ExecCommand("_-LAYER\n_S\nZED\n\n"), RTNORM);
  EXPECT_EQ(currentLayer(), u"A-Zeď");
  EXPECT_EQ(createdKeys, std::vector<std::string>{"ZED"});

  // With mapping off the key is a layer name, which does not exist.
  SetLayerKeyMapping(0);
  EXPECT_EQ(ExecCommand("_-LAYER\n_S\nOKNO\n\n"), RTNORM);
  EXPECT_EQ(currentLayer(), u"A-Zeď");
  EXPECT_NE(vl::editor::session().logText().find("Cannot find or make layer \"OKNO\""),
            std::string::npos);
}

TEST_F(CommandSlots, LinesPausesAndEnter) {
  SetLayerKeyMapping(0);  // keep the case of what is typed
  EXPECT_EQ(ExecCommandEx("_VLREC\nPrvní\ndruhá\n\n"_cp1250, 1), RTNORM);
  EXPECT_EQ(heard, (std::vector<std::u16string>{u"První", u"druhá"}));
  const std::string dialogNote = "next command shows its dialog";
  EXPECT_NE(vl::editor::session().logText().find(dialogNote), std::string::npos);

  heard.clear();
  vl::editor::session().queueText(u"z fronty");
  EXPECT_EQ(ExecCommandEx("_VLREC\\\\\n", 0), RTNORM);
  EXPECT_EQ(heard, std::vector<std::u16string>{u"z fronty"});
  std::string log = vl::editor::session().logText();
  EXPECT_EQ(log.find(dialogNote), log.rfind(dialogNote));  // told once, for the first
}

TEST_F(CommandSlots, InteractiveCommandsEchoAndEnd) {
  gds_resbuf echo{};
  echo.restype = RTSHORT;
  echo.resval.rint = 0;
  ASSERT_EQ(gcedSetVar(u"CMDECHO", &echo), RTNORM);
  vl::editor::session().queueText(u"jedna");
  vl::editor::session().queueText(u"dvě");
  vl::editor::session().queueText(u"");
  EXPECT_EQ(ExecCommandInteractive("_VLREC"), 1);
  EXPECT_EQ(heard, (std::vector<std::u16string>{u"jedna", u"dvě"}));
  EXPECT_EQ(heardEcho, 1);  // on while the command ran
  ASSERT_EQ(gcedGetVar(u"CMDECHO", &echo), RTNORM);
  EXPECT_EQ(echo.resval.rint, 0);  // and back off

  // A command that ends at once is done: no pause is sent after it.
  heard.clear();
  EXPECT_EQ(ExecCommandInteractive("_VLQUIET"), 1);
  EXPECT_EQ(heard, std::vector<std::u16string>{u"quiet"});
  EXPECT_EQ(ExecCommandInteractive("_NO_SUCH_COMMAND"), 0);
}

}  // namespace
