// The ceiling data holder over a stand-in table: its settings (read with
// their clamps, written in their key order and read back by Python's
// configparser), the libraries it locks, loads and saves, the reset from
// the drawing's units and the preparation of the drawing.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "ceiling/library/beam_items.h"
#include "ceiling/library/panel_items.h"
#include "ceiling/model/ceiling_data.h"
#include "model_fixture.h"
#include "platform/messages.h"
#include "testsupport/python_script.h"

namespace {

using namespace ceilingtest;

std::vector<std::uint8_t> fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A library file of the kind with one group of the given name.
void writeLibrary(const fs::path& path, int kind, const char* groupName) {
  std::unique_ptr<dbItemBase> root(newCeilingLibraryRoot(kind));
  dbItem* group = createItem(ceilingLibrary(kind)->groupClass);
  ASSERT_NE(group, nullptr);
  ASSERT_TRUE(group->setProperty(1, textValue(groupName)));
  ASSERT_TRUE(root->appendChildren(group));
  ASSERT_EQ(writeCeilingLibraryFile(*root, vl::text::utf8ToCp1250(path.string())),
            libraryFileStatus::ok);
}

std::string firstGroupName(const dbItem& root) {
  auto* group = dynamic_cast<const ceilingLibItem*>(root.firstChild());
  return group ? group->name() : std::string("<none>");
}

std::string systemText(DWORD code) {
  char buffer[512] = {};
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, code, 0, buffer,
                                sizeof buffer, nullptr);
  std::string text(buffer, length);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
    text.pop_back();
  return text;
}

class CeilingData : public ModelTest {
 protected:
  fs::path iniFile() const { return folder_ / "DAT" / "ceiling.ini"; }
  // The keys of section ceilingData in file order, with their values.
  std::vector<std::string> savedKeys() {
    static constexpr char kScript[] = R"PY(
import configparser, sys
ini = configparser.ConfigParser(interpolation=None, strict=False)
ini.optionxform = str
ini.read(sys.argv[1], encoding='cp1250')
for key, value in ini.items('ceilingData'):
    print('%s=%s' % (key, value))
)PY";
    std::string out = vl::testing::runPythonScript(folder_.string(), kScript, {iniFile().string()});
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
      lines.push_back(out.substr(at, end - at));
    return lines;
  }
};

// Adds panel actions (groups of the actions library) by name.
void addActions(ceilingData& data, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    dbItem* action = createItem(panelsTypeItem::className);
    ASSERT_TRUE(action->setProperty(1, textValue(name)));
    ASSERT_TRUE(data.panelActionsRoot.appendChildren(action));
  }
}

TEST_F(CeilingData, SettingsReadWithTheirRules) {
  struct Case {
    const char* key;
    const char* value;
    std::function<bool(const ceilingData&)> holds;
  };
  const Case cases[] = {
      {"PANELS_TRIM", "7", [](const ceilingData& d) { return ((d.settingsBits >> 10) & 3) == 1; }},
      {"PANELS_TRIM", "0", [](const ceilingData& d) { return ((d.settingsBits >> 10) & 3) == 0; }},
      {"PANELS_LENGTH_TOLERANCE", "-1", [](const ceilingData& d) { return d.panelLengthTolerance == 500; }},
      {"PANELS_LENGTH_TOLERANCE", "120", [](const ceilingData& d) { return d.panelLengthTolerance == 120; }},
      {"PANELS_ACTIVE_ACTION", "none such",
       [](const ceilingData& d) { return d.activePanelAction && d.activePanelAction->name() == "A"; }},
      {"PANELS_ACTIVE_ACTION", "B",
       [](const ceilingData& d) { return d.activePanelAction && d.activePanelAction->name() == "B"; }},
      {"PANELS_ACTIVE_ACTION", "b",
       [](const ceilingData& d) { return d.activePanelAction && d.activePanelAction->name() == "A"; }},
      {"PANEL_DESC_MASK_TXT", "", [](const ceilingData& d) { return d.panelDesc.maskText == "T"; }},
      {"PANEL_DESC_MASK_TXT", "WXYZ", [](const ceilingData& d) { return d.panelDesc.maskText == "T"; }},
      {"PANEL_DESC_MASK_TXT", "PS", [](const ceilingData& d) { return d.panelDesc.maskText == "PS"; }},
      {"PANEL_DESC_MASK_NUM", "9", [](const ceilingData& d) { return d.panelDesc.maskDigits == 4; }},
      {"PANEL_DESC_MASK_NUM", "0", [](const ceilingData& d) { return d.panelDesc.maskDigits == 1; }},
      {"PANEL_DESC_CIRCLE_SIDES", "-50", [](const ceilingData& d) { return d.panelDesc.circleSides == -20; }},
      {"BEAM_DESC_COLOR", "-5", [](const ceilingData& d) { return d.beamDesc.colour == 0; }},
      {"BEAM_DESC_COLOR", "300", [](const ceilingData& d) { return d.beamDesc.colour == 256; }},
      {"PANEL_DESC_TEXT_COLOR", "-5", [](const ceilingData& d) { return d.panelDesc.textColour == 256; }},
      {"PANEL_DESC_DESC_COLOR", "257", [](const ceilingData& d) { return d.panelDesc.markColour == 256; }},
      {"BEAM_DESC_TYPE", "2", [](const ceilingData& d) { return d.beamDesc.type == 0; }},
      {"BEAM_DESC_TYPE", "1", [](const ceilingData& d) { return d.beamDesc.type == 1; }},
      {"BEAM_DATABASE_ACTUAL", "2", [](const ceilingData& d) { return (d.settingsBits & 0xF) == 0; }},
      {"BEAM_DATABASE_ACTUAL", "1", [](const ceilingData& d) { return (d.settingsBits & 0xF) == 1; }},
      {"PANELS_DATABASE_ACTUAL", "3", [](const ceilingData& d) { return (d.settingsBits & 0xF0) == 0; }},
      {"PANELS_DATABASE_ACTUAL", "2", [](const ceilingData& d) { return (d.settingsBits & 0xF0) == 0x20; }},
      {"PANELS_LONGER_INTERVAL", "0", [](const ceilingData& d) { return !(d.settingsBits & (1u << 9)); }},
      {"BEAMS_PREVIEW_FULL", "5", [](const ceilingData& d) { return (d.settingsBits & (1u << 12)) != 0; }},
      {"FILL_DESC_LL_TO_UR", "0", [](const ceilingData& d) { return !d.fillingDesc.llToUr; }},
      {"FILL_DESC_TXT_HEIGHT", "3.5", [](const ceilingData& d) { return d.fillingDesc.textHeight == 3.5; }},
      {"LAST_FILLING_TEMPLATE", "cihla", [](const ceilingData& d) { return d.lastFillingTemplate == "cihla"; }},
      // A value that is no number leaves the field as it was.
      {"PANEL_DESC_TXT_HEIGHT", "vysoko", [](const ceilingData& d) { return d.panelDesc.textHeight == 2.5; }},
  };
  for (const Case& c : cases) {
    ceilingData data(false, false);
    addActions(data, {"A", "B"});
    data.reset();
    writeText(iniFile(), std::string("[ceilingData]\n") + c.key + "=" + c.value + "\n");
    EXPECT_TRUE(data.loadSettings(data.openSettingsStore("ceilingData")));
    EXPECT_TRUE(c.holds(data)) << c.key << "=" << c.value;
  }
}

TEST_F(CeilingData, AMissingFileOrKeyKeepsTheDefaults) {
  ceilingData data(false, false);
  EXPECT_EQ(data.iniPath, folderText().substr(0, folderText().size() - 1) + "\\DAT\\ceiling.ini");
  EXPECT_TRUE(data.loadSettings(data.openSettingsStore("ceilingData")));
  EXPECT_EQ(data.panelDesc.maskText, "P");
  EXPECT_EQ(data.panelDesc.maskDigits, 2);
  EXPECT_EQ(data.beamDesc.arrowSymbol, ".");
  EXPECT_EQ(data.beamDesc.layer, resourceText(258));
  EXPECT_EQ(data.panelDesc.markLayer, resourceText(273));
  EXPECT_EQ(data.settingsBits, 1u << 9);
  EXPECT_FALSE(data.loadSettings(nullptr));
  EXPECT_FALSE(data.saveSettings(nullptr));
  EXPECT_EQ(data.openSettingsStore(""), nullptr);
}

TEST_F(CeilingData, SettingsWrittenInTheirKeyOrder) {
  {
    ceilingData data(false, false);
    addActions(data, {"A", "B"});
    data.reset();
    data.settingsBits |= (7u << 10) | 1u | (1u << 12);
    data.activePanelAction = dynamic_cast<ceilingLibItem*>(data.panelActionsRoot.lastChild());
    data.lastFillingTemplate = cp1250("Úhlopříčky");
    data.panelLengthTolerance = 250;
    data.beamDesc.type = 1;
    data.panelDesc.maskText = "PS";
    ASSERT_TRUE(data.saveSettings(data.openSettingsStore("ceilingData")));
  }
  const std::vector<std::string> expected = {
      "BEAM_DATABASE_ACTUAL=1", "PANELS_DATABASE_ACTUAL=0", "FILLING_LONGER_INTERVAL=0",
      "BEAMS_PREVIEW_FULL=1", "LAST_FILLING_TEMPLATE=Úhlopříčky", "PANELS_LONGER_INTERVAL=1",
      // Bits 10-11 hold 3, not the value 1: written as 0.
      "PANELS_TRIM=0", "PANELS_ACTIVE_ACTION=B", "PANELS_LENGTH_TOLERANCE=250",
      "BEAM_DESC_ENABLE=1", "BEAM_DESC_TXT_HEIGHT=2.5", "BEAM_DESC_TXT_WIDTH_FACTOR=0.8",
      "BEAM_DESC_ARROW_SIZE=2.5", "BEAM_DESC_COLOR=256", "BEAM_DESC_ARROW_SYMBOL=.",
      "BEAM_DESC_TXT_FLAGS=0", "BEAM_DESC_LL_TO_UR=1", "BEAM_DESC_TYPE=1",
      "FILL_DESC_ENABLE=1", "FILL_DESC_TXT_HEIGHT=2.5", "FILL_DESC_TXT_WIDTH_FACTOR=0.8",
      "FILL_DESC_ARROW_SIZE=2.5", "FILL_DESC_COLOR=256", "FILL_DESC_ARROW_SYMBOL=.",
      "FILL_DESC_TXT_FLAGS=0", "FILL_DESC_LL_TO_UR=1",
      "PANEL_DESC_MASK_TXT=PS", "PANEL_DESC_MASK_NUM=2", "PANEL_DESC_TXT_HEIGHT=2.5",
      "PANEL_DESC_TXT_WIDTH_FACTOR=0.8", "PANEL_DESC_CIRCLE_DIAMETER=5",
      "PANEL_DESC_CIRCLE_SIDES=0", "PANEL_DESC_TEXT_COLOR=256", "PANEL_DESC_DESC_COLOR=256",
      "PANEL_DESC_TXT_ROT_MODE=1", "PANEL_DESC_TXT_ROT_ANGLE=0", "PANEL_DESC_LL_TO_UR=1",
      "PANEL_DESC_TXT_ALIGN=0"};
  EXPECT_EQ(savedKeys(), expected);

  // PANELS_TRIM 7 reads as on and goes back as 1.
  writeText(iniFile(), "[ceilingData]\nPANELS_TRIM=7\n");
  {
    ceilingData data(false, false);
    data.loadSettings(data.openSettingsStore("ceilingData"));
    ASSERT_TRUE(data.saveSettings(data.openSettingsStore("ceilingData")));
  }
  std::vector<std::string> again = savedKeys();
  ASSERT_GE(again.size(), 7u);
  EXPECT_EQ(again[0], "PANELS_TRIM=1");
}

TEST_F(CeilingData, OneLibraryKindAlone) {
  allLibrariesHere();
  for (int kind = 16; kind <= 20; ++kind)
    writeLibrary(libraryFile(kind), kind, "G");
  std::vector<std::vector<std::uint8_t>> before;
  for (int kind = 16; kind <= 20; ++kind)
    before.push_back(fileBytes(libraryFile(kind)));
  {
    ceilingData data(false, false, 19);
    EXPECT_EQ(firstGroupName(data.panelsRoot), "G");
    EXPECT_EQ(data.prefaRoot.firstChild(), nullptr);
    EXPECT_EQ(data.steelRoot.firstChild(), nullptr);
    EXPECT_EQ(data.fillingRoot.firstChild(), nullptr);
    EXPECT_EQ(data.panelActionsRoot.firstChild(), nullptr);
    EXPECT_EQ(data.guard(19).status, ceilingLibraryGuard::kExclusive);
    EXPECT_EQ(data.guard(16).kind, -1);
    auto* group = dynamic_cast<ceilingLibItem*>(data.panelsRoot.firstChild());
    ASSERT_TRUE(group->setProperty(1, textValue("Changed")));
  }
  EXPECT_EQ(answers().lockCalls, (std::vector<std::pair<int, int>>{{19, 1}, {19, 4}}));
  for (int kind : {16, 17, 18, 20})
    EXPECT_EQ(fileBytes(libraryFile(kind)), before[kind - 16]) << kind;
  std::unique_ptr<dbItemBase> back(newCeilingLibraryRoot(19));
  ASSERT_EQ(readCeilingLibraryFile(*back, vl::text::utf8ToCp1250(libraryFile(19).string())),
            libraryFileStatus::ok);
  EXPECT_EQ(firstGroupName(*back), "Changed");
  EXPECT_TRUE(boxes().empty());
  // No stray temporary file beside the libraries.
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder_))
    files += entry.is_regular_file();
  EXPECT_EQ(files, 5);
}

TEST_F(CeilingData, AFolderLockedElsewhereIsReadOnly) {
  allLibrariesHere();
  for (int kind = 16; kind <= 18; ++kind)
    writeLibrary(libraryFile(kind), kind, "G");
  const auto steelBefore = fileBytes(libraryFile(17));
  answers().lockAnswers[17] = 2;  // another process holds it
  {
    ceilingData data(false, true);
    EXPECT_EQ(firstGroupName(data.steelRoot), "G");
    EXPECT_EQ(data.guard(17).status, ceilingLibraryGuard::kShared);
    auto* group = dynamic_cast<ceilingLibItem*>(data.steelRoot.firstChild());
    ASSERT_TRUE(group->setProperty(1, textValue("Changed")));
    data.warnReadOnlyLibraries();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(vl::text::utf8ToCp1250(utf8(boxes()[0].text)),
              resourceText(232) + resourceText(234));
    EXPECT_EQ(utf8(boxes()[0].caption), "VARLEK");
  }
  EXPECT_EQ(fileBytes(libraryFile(17)), steelBefore);
  // The shared lock is released with flag 2, the exclusive ones with 4.
  std::vector<std::pair<int, int>> releases;
  for (auto call : answers().lockCalls)
    if (call.second != 1)
      releases.push_back(call);
  EXPECT_EQ(releases, (std::vector<std::pair<int, int>>{{16, 4}, {17, 2}, {18, 4}}));
  EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(CeilingData, LibrariesThatDoNotReadAreNamedOnce) {
  allLibrariesHere();
  // No panel library; an action library that is no tree.
  writeText(libraryFile(20), "not a tree at all");
  {
    ceilingData data(true, false);
    ASSERT_EQ(boxes().size(), 1u);
    std::string expected = resourceText(236) + "\n" + resourceText(266) + "\n" +
                           systemText(ERROR_FILE_NOT_FOUND) + "\n" + resourceText(267);
    EXPECT_EQ(vl::text::utf8ToCp1250(utf8(boxes()[0].text)), expected);
    EXPECT_NE(boxes()[0].style & MB_ICONERROR, 0u);
    data.modeFlags &= ~ceilingData::kSaveLibraries;
  }
  EXPECT_FALSE(fs::exists(libraryFile(19)));
  EXPECT_EQ(boxes().size(), 1u);
}

// A kind whose folder the table does not know is neither locked nor read,
// and nothing is written for it (no file at the root of the disk): it is
// named as not read and as read-only.
TEST_F(CeilingData, AKindWithoutAFolderIsNeitherLockedNorRead) {
  answers().folders[19] = folderText();
  {
    ceilingData data(true, false);
    EXPECT_EQ(data.guard(19).status, ceilingLibraryGuard::kExclusive);
    EXPECT_EQ(data.guard(20).status, ceilingLibraryGuard::kUnusable);
    ASSERT_EQ(boxes().size(), 1u);
    const std::string text = vl::text::utf8ToCp1250(utf8(boxes()[0].text));
    EXPECT_NE(text.find(resourceText(267)), std::string::npos) << text;
    data.warnReadOnlyLibraries();
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(vl::text::utf8ToCp1250(utf8(boxes()[1].text)), resourceText(232) + resourceText(267));
  }
  for (auto call : answers().lockCalls)
    EXPECT_EQ(call.first, 19) << call.second;
}

TEST_F(CeilingData, ActionPanelsAreResidentOnceRead) {
  allLibrariesHere();
  {
    std::unique_ptr<dbItemBase> root(newCeilingLibraryRoot(20));
    dbItem* action = createItem(panelsTypeItem::className);
    action->setProperty(1, textValue("A"));
    auto* panel = static_cast<panelsItem*>(createItem(panelsItem::className));
    panel->setProperty(1, textValue("P1"));
    action->appendChildren(panel);
    root->appendChildren(action);
    ASSERT_EQ(writeCeilingLibraryFile(*root, vl::text::utf8ToCp1250(libraryFile(20).string())),
              libraryFileStatus::ok);
  }
  writeLibrary(libraryFile(19), 19, "G");
  ceilingData data(true, false);
  auto* action = data.panelActionsRoot.firstChild();
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(data.activePanelAction, action);
  auto* panel = static_cast<panelsItem*>(action->firstChild());
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isResident());
  data.modeFlags &= ~ceilingData::kSaveLibraries;
}

TEST_F(CeilingData, UnitsAndScalesFromTheDrawing) {
  resbuf_16 celt{};
  celt.restype = 5001;
  celt.resval.rreal = 0.5;
  answers().variables["CELTSCALE"] = celt;
  ceilingData data(false, false);
  EXPECT_EQ(data.drawingUnits, 1000);
  EXPECT_EQ(data.unitsPerMm, 1.0);
  EXPECT_EQ(data.drawingScale, 100.0);
  EXPECT_EQ(data.ltScale, 10.0);  // LTSCALE unreadable: units x 0.01
  EXPECT_EQ(data.celtScale, 0.5);
  // The built-in filling template is always there.
  ASSERT_FALSE(data.fillingTemplates.empty());
  EXPECT_EQ(data.fillingTemplates[0].name, resourceText(594));
  // reset keeps bits 13 and up and sets bit 9.
  data.settingsBits = 0xFFFFFFFFu;
  data.origin = GcGePoint2d(5, 5);
  data.reset();
  EXPECT_EQ(data.settingsBits, (0xFFFFFFFFu & ~0x1FFFu) | (1u << 9));
  EXPECT_TRUE(data.origin.isEqualTo(GcGePoint2d(0, 0)));
}

TEST_F(CeilingData, PreparingTheDrawingInTheStandAloneHost) {
  resbuf_16 centre{};
  centre.restype = 5009;
  centre.resval.rpoint[0] = 10.5;
  centre.resval.rpoint[1] = -20;
  centre.resval.rpoint[2] = 0;
  answers().variables["VIEWCTR"] = centre;
  static char style[] = "KOTY";
  resbuf_16 dimStyle{};
  dimStyle.restype = 5005;
  dimStyle.resval.rstring = style;
  answers().variables["DIMSTYLE"] = dimStyle;
  answers().blocks["_OPEN"] = "1F";
  host_.table()->isLtHost = 1;
  {
    ceilingData data(false, false);
    data.beamDesc.arrowSymbol = "_OPEN";
    data.prepareDrawing();
    EXPECT_EQ(answers().commands,
              (std::vector<std::string>{"_-insert\n_VARLEK_APPL\n10.500000,-20.000000,0.000000\n1\n\n0\n"}));
    EXPECT_EQ(answers().selections, (std::vector<std::pair<int, int>>{{4, 0}, {0, 4}}));
    EXPECT_EQ(data.beamDesc.arrowBlock, "1F");
    EXPECT_EQ(data.beamDesc.dimStyle, "KOTY");
    EXPECT_EQ(data.fillingDesc.dimStyle, "KOTY");
    EXPECT_EQ(data.panelDesc.textStyle, "STANDARD");
  }
  // The first answer other than 5100 ends it: here the second selection.
  answers().commands.clear();
  answers().selections.clear();
  answers().selectAnswers = {5100, -5001};
  {
    ceilingData data(false, false);
    data.prepareDrawing();
    EXPECT_EQ(answers().commands.size(), 1u);
    EXPECT_EQ(answers().selections.size(), 2u);
    EXPECT_EQ(data.beamDesc.dimStyle, "VARLEK");
  }
  // A refused command: no selection at all.
  answers().selections.clear();
  answers().commandAnswer = -5001;
  {
    ceilingData data(false, false);
    data.prepareDrawing();
    EXPECT_TRUE(answers().selections.empty());
  }
  // Under the CAD host nothing is inserted.
  answers().commands.clear();
  host_.table()->isLtHost = 0;
  {
    ceilingData data(false, false);
    data.prepareDrawing();
    EXPECT_TRUE(answers().commands.empty());
    EXPECT_EQ(data.beamDesc.dimStyle, "KOTY");
  }
}

}  // namespace
