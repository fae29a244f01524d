// The bubble store over a stand-in function table: its paths and drawing
// values, the settings file and the template sections (read back by
// Python's configparser), the template list, the drawing name and the data
// of a marked opening.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>

#include "app/ucs_matrices.h"
#include "bubble/bubble_data.h"
#include "bubble/bubble_strings.h"
#include "bubble/drawing_name.h"
#include "bubble_fixture.h"
#include "gcdb/gds.h"
#include "platform/profile.h"
#include "testsupport/python_script.h"
#include "testsupport/stand_in_host.h"

namespace {

using bubbletest::cp1250;
using bubbletest::list;
using bubbletest::strings;
using Texts = std::vector<std::string>;

// The stand-in host's answers.
std::string g_profile;                    // GetProfilePath
std::map<int, std::string> g_libraries;  // GetLibraryPath by type
const char* g_drawingName = nullptr;      // DWGNAME
std::map<std::string, resbuf_16> g_variables;

char* getProfilePath(int allUsers, char* buffer, int size) {
  if (allUsers != 0) return nullptr;
  std::snprintf(buffer, std::size_t(size), "%s", g_profile.c_str());
  return buffer;
}
bool getLibraryPath(int type, char* buffer, int size) {
  auto found = g_libraries.find(type);
  std::snprintf(buffer, std::size_t(size), "%s", found == g_libraries.end() ? "C:\\DAT" : found->second.c_str());
  return found != g_libraries.end();
}
const char* getVarString(const char* name) {
  return std::strcmp(name, "DWGNAME") == 0 ? g_drawingName : nullptr;
}
resbuf_16* getVarRb(const char* name, int type) {
  auto found = g_variables.find(name);
  if (found == g_variables.end() || found->second.restype != type) return nullptr;
  return &found->second;
}
int drawingUnits() { return 1000; }
double drawingScale() { return 50.0; }

void setPoint(const char* name, double x, double y, double z) {
  resbuf_16 value{};
  value.restype = RT3DPOINT;
  value.resval.rpoint[0] = x;
  value.resval.rpoint[1] = y;
  value.resval.rpoint[2] = z;
  g_variables[name] = value;
}

// Prints every section of an INI file (code page 1250) as
// "[section] key=value ..." in file order, keys as written.
constexpr char kIniScript[] = R"PY(
import configparser, sys
ini = configparser.ConfigParser(interpolation=None, strict=False)
ini.optionxform = str
ini.read(sys.argv[1], encoding='cp1250')
for name in ini.sections():
    print('[%s] %s' % (name, ' '.join('%s=%s' % kv for kv in ini.items(name))))
)PY";

class Store : public bubbletest::BubbleTest {
 protected:
  void SetUp() override {
    BubbleTest::SetUp();
    g_profile = vl::text::utf8ToCp1250(folder_.string()) + "\\/";
    g_libraries.clear();
    g_drawingName = nullptr;
    g_variables.clear();
    Export2D* table = host_.table();
    table->GetProfilePath = getProfilePath;
    table->GetLibraryPath = getLibraryPath;
    table->GetVarString = getVarString;
    table->GetVarRb = getVarRb;
    table->GetDrawingUnits = drawingUnits;
    table->GetDrawingScale = drawingScale;
    std::filesystem::create_directories(folder_ / "DAT");
  }
  void TearDown() override {
    updateUcsMatrices(nullptr);
    BubbleTest::TearDown();
  }
  std::vector<std::string> ini(const std::string& file) {
    std::string out = vl::testing::runPythonScript(folder_.string(), kIniScript, {file});
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
      lines.push_back(out.substr(at, end - at));
    return lines;
  }
  std::string settingsFile() const { return (folder_ / "DAT" / "vl_bubble.ini").string(); }

  vltest::standInHost host_;
};

TEST_F(Store, PathsAndDrawingValuesFromTheTable) {
  g_libraries[kBubbleTemplateLibrary] = cp1250("C:\\Knihovny\\Šablony\\");
  g_libraries[kBubbleUsedLibrary] = "C:\\Knihovny/";
  g_variables["CELTSCALE"] = resbuf_16{nullptr, RTREAL, {.rreal = 0.5}};
  bubbleData store;
  EXPECT_EQ(store.profileIni.str(), g_profile.substr(0, g_profile.size() - 2) + "\\DAT\\vl_bubble.ini");
  EXPECT_EQ(store.templateFile.str(), cp1250("C:\\Knihovny\\Šablony\\vl_bubble_template.ini"));
  EXPECT_FALSE(store.templateReadOnly);
  EXPECT_EQ(store.masksFile, "C:\\Knihovny\\vl_bubble_masks.dat");
  EXPECT_FALSE(store.masksReadOnly);
  // Types the table does not know: no file, and it counts as unavailable.
  EXPECT_TRUE(store.textsFile.IsEmpty());
  EXPECT_TRUE(store.textsReadOnly);
  EXPECT_TRUE(store.schemaFile.IsEmpty());
  EXPECT_TRUE(store.schemaMissing);
  EXPECT_EQ(store.units, 1000.0);
  EXPECT_EQ(store.scale, 50.0);
  EXPECT_EQ(store.ltScale, 10.0);  // LTSCALE unreadable: 0.01 x units
  EXPECT_EQ(store.celtScale, 0.5);
  EXPECT_EQ(store.kind, 5);
  EXPECT_EQ(store.current.textLayer, bubbleStrings::load(bubbleStrings::kTextLayer));
  EXPECT_EQ(store.current.bubbleLayer, bubbleStrings::load(bubbleStrings::kBubbleLayer));
}

TEST_F(Store, WithoutATableEveryFileIsUnavailable) {
  host_.table()->GetProfilePath = nullptr;
  bubbleData withoutProfile;
  EXPECT_TRUE(withoutProfile.profileIni.IsEmpty());
  withoutProfile.saveSettings();  // writes nowhere
  withoutProfile.loadSettings();
  EXPECT_FALSE(withoutProfile.enableFilter);
}

TEST_F(Store, TheDrawingNameIsTheDefaultAction) {
  g_drawingName = "plan.a.dwg";
  readDrawingName(host_.table());
  EXPECT_EQ(bubbleMaskData().action, "plan.a");
  // Read once: a new drawing name is taken only once it is marked unread.
  g_drawingName = "rez";
  readDrawingName(host_.table());
  EXPECT_EQ(bubbleDrawingName(), "plan.a");
  markDrawingNameUnread();
  readDrawingName(host_.table());
  EXPECT_EQ(bubbleDrawingName(), "rez");
  // Without the variable the last name stays, unread.
  markDrawingNameUnread();
  g_drawingName = nullptr;
  readDrawingName(host_.table());
  EXPECT_EQ(bubbleDrawingName(), "rez");
  g_drawingName = "nový.dwg";
  readDrawingName(host_.table());
  EXPECT_EQ(bubbleDrawingName(), "nový");
}

TEST_F(Store, ATemplateSectionReadByConfigparser) {
  bubbleTemplate t;
  t.name = cp1250("Šablona č. 1").c_str();
  t.textHeight = 0.1;
  t.angle = 1.0 / 3.0;
  t.sideHas = true;
  t.type = 4;
  t.point = -1;
  const std::string file = path("templates.ini");
  ASSERT_TRUE(t.writeIni(vl::text::utf8ToCp1250(file).c_str(), "plan"));
  const std::string layers = "TEXT_LAYER=" + bubbleStrings::load(bubbleStrings::kTextLayer).str() +
                             " TEXT_STYLE=Standard";
  EXPECT_EQ(ini(file),
            (Texts{"[plan] NAME=Šablona č. 1 " + vl::text::cp1250ToUtf8(layers) +
                   " TEXT_HEIGHT=0.1 TEXT_WIDTHFACTOR=0.8 DIFF_FACTOR=0.5 ANGLE_BY_HOLE=0"
                   " ANGLE=0.3333333333333333 BUBBLE_LAYER=" +
                   vl::text::cp1250ToUtf8(bubbleStrings::load(bubbleStrings::kBubbleLayer).str()) +
                   " SIZE_BY=0 SIZE=10 SIZE_MULTIPLIER=4 SIDE_HAS=1 SIDE_NUM=3"
                   " LEADER_MARK=_OPEN LEADER_MARK_SIZE=2.5 TYPE=4 HOLE_LEADER_WINDOW=10"
                   " HOLE_LEADER_DOOR=10 LEADER_LEADER=10 LEADER_TYPE=0 MULTI_LEADER_LEADER=10"
                   " MULTI_LEADER_TYPE=0 BUBBLE_ANGLE=0 POINT=4294967295"}));
  bubbleTemplate back;
  ASSERT_TRUE(back.readIni(vl::text::utf8ToCp1250(file).c_str(), "plan"));
  EXPECT_EQ(back.name, t.name);
  EXPECT_EQ(back.angle, t.angle);
  EXPECT_EQ(back.textHeight, 0.1);
  EXPECT_EQ(back.point, -1);
  EXPECT_TRUE(back.sideHas);
  EXPECT_FALSE(back.readIni(vl::text::utf8ToCp1250(file).c_str(), "missing"));
  // A section past 16 KB is refused, and nothing is written.
  t.name = CString('N', 17000);
  EXPECT_FALSE(t.writeIni(vl::text::utf8ToCp1250(file).c_str(), "big"));
  EXPECT_EQ(ini(file).size(), 1u);
}

TEST_F(Store, ValuesOutOfRangeAreReplaced) {
  const std::string file = path("clamps.ini");
  writeText(file,
            "[t]\ntype=7\nLEADER_TYPE=3\nMULTI_LEADER_TYPE=-1\nSIZE=12.5\nunknown=1\nno line\n"
            "[u]\nTYPE=-2\nLEADER_TYPE=2\nMULTI_LEADER_TYPE=3\n"
            "[SETTINGS]\nLISTVIEW_MODE=3\n");
  bubbleTemplate t;
  ASSERT_TRUE(t.readIni(vl::text::utf8ToCp1250(file).c_str(), "t"));
  EXPECT_EQ(t.type, 3u);
  EXPECT_EQ(t.leaderType, 0u);
  EXPECT_EQ(t.multiLeaderType, 0u);
  EXPECT_EQ(t.size, 12.5);
  ASSERT_TRUE(t.readIni(vl::text::utf8ToCp1250(file).c_str(), "u"));
  EXPECT_EQ(t.type, 3u);
  EXPECT_EQ(t.leaderType, 2u);
  EXPECT_EQ(t.multiLeaderType, 3u);
  bubbleData store;
  store.profileIni = vl::text::utf8ToCp1250(file).c_str();
  store.loadSettings();
  EXPECT_EQ(store.listViewMode, 1);
  EXPECT_FALSE(store.enableFilter);  // missing: off
  EXPECT_TRUE(store.enableFilterColumns);
}

TEST_F(Store, ContentColumnsRoundTripWithEscapes) {
  const std::string file = path("content.ini");
  const CString file1250 = vl::text::utf8ToCp1250(file).c_str();
  bubbleMaskData c;
  c.action = cp1250("Přízemí").c_str();
  c.desc = "12";
  c.enableSchema = true;
  c.names = bubbletest::strings1250({"Popis", "Cesta", "Třetí", "Čtvrtý"});
  c.values = bubbletest::strings1250({"dva\r\nřádky\tdál", "C:\\temp\\new", "3"});  // the fourth value missing
  ASSERT_TRUE(c.writeIni(file1250, "TEMPLATE_TYPEONLINE"));
  Texts lines = ini(file);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "[TEMPLATE_TYPEONLINE] MASK_ACTION=Přízemí MASK_MASK=&N MASK_DESC=12"
                      " MASK_ENABLE_SCHEMA=1 MASK_SCHEMA_SCALE=0 MASK_SCHEMA_ID= MASK_ENABLE_DATA=0"
                      " MASK_NAME_0=Popis MASK_VALUE_0=dva\\r\\nřádky\\tdál MASK_NAME_1=Cesta"
                      " MASK_VALUE_1=C:\\\\temp\\\\new MASK_NAME_2=Třetí MASK_VALUE_2=3"
                      " MASK_NAME_3=Čtvrtý MASK_VALUE_3=");
  // The action goes into every kind section.
  for (int kind : {0, 1, 3, 4}) {
    std::string line = std::string("[") + kBubbleKindSections[kind] + "] MASK_ACTION=Přízemí";
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
  bubbleMaskData back;
  ASSERT_TRUE(back.readIni(file1250, "TEMPLATE_TYPEONLINE"));
  EXPECT_EQ(back.action, c.action);
  EXPECT_TRUE(back.enableSchema);
  EXPECT_EQ(list(back.names), list(c.names));
  EXPECT_EQ(list(back.values), (Texts{cp1250("dva\r\nřádky\tdál"), "C:\\temp\\new", "3", ""}));

  // Two columns over four: the third name goes, so two are read.
  c.names.SetSize(2);
  c.values.SetSize(2);
  ASSERT_TRUE(c.writeIni(file1250, "TEMPLATE_TYPEONLINE"));
  ASSERT_TRUE(back.readIni(file1250, "TEMPLATE_TYPEONLINE"));
  EXPECT_EQ(list(back.names), (Texts{"Popis", "Cesta"}));
  EXPECT_EQ(back.values.GetSize(), 2);
}

TEST_F(Store, SettingsPerKind) {
  const std::string file = settingsFile();
  writeText(file,
            "[TEMPLATE_TYPELEADER]\nTEXT_HEIGHT=3.5\nMASK_MASK=D&N\nMASK_NAME_0=Typ\nMASK_VALUE_0=A\n"
            "[SETTINGS]\nLISTVIEW_MODE=2\nSHOW_DESC=0\nENABLE_FILTER=1\n");
  bubbleData store;
  store.loadSettings();  // kind 5: nothing chosen
  EXPECT_EQ(store.kind, 3);
  EXPECT_STREQ(store.templateSection, "TEMPLATE_TYPELEADER");
  EXPECT_STREQ(store.maskSection, "TEMPLATE_TYPELEADER");
  EXPECT_EQ(store.current.textHeight, 3.5);
  EXPECT_EQ(store.content.mask, "D&N");
  EXPECT_TRUE(store.content.names.IsEmpty());  // columns are not taken over
  EXPECT_EQ(store.listViewMode, 2);
  EXPECT_FALSE(store.showDesc);
  EXPECT_TRUE(store.enableFilter);

  store.kind = 0;
  store.loadSettings();
  EXPECT_STREQ(store.templateSection, "TEMPLATE_TYPEHOLE");
  store.current.textHeight = 5;
  store.showPreview = false;
  store.saveSettings();
  // Editing: the kind's sections stay untouched, the settings are written.
  store.editing = true;
  store.current.textHeight = 7;
  store.managerUpdateDeleteData = false;
  store.saveSettings();
  Texts lines = ini(file);
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) {
                           return l.rfind("[TEMPLATE_TYPEHOLE] NAME=", 0) == 0 &&
                                  l.find(" TEXT_HEIGHT=5 ") != std::string::npos &&
                                  l.find(" MASK_MASK=D&N") != std::string::npos;
                         }),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "[SETTINGS] LISTVIEW_MODE=2 SHOW_DESC=0 ENABLE_FILTER=1 SHOW_PREVIEW=0"
                      " ENABLE_FILTER_COLUMNS=1 MANAGER_UPDATE_DELETE_DATA=0"),
            lines.end());
}

TEST_F(Store, AnglesAreKeptRelativeToTheUserSystem) {
  // A user system turned by 90 degrees.
  setPoint("UCSXDIR", 0, 1, 0);
  setPoint("UCSYDIR", -1, 0, 0);
  setPoint("UCSORG", 5, 5, 0);
  updateUcsMatrices(host_.table());
  bubbleData store;
  store.kind = 1;
  store.loadSettings();
  store.current.angle = 120;
  store.current.bubbleAngle = 45;
  store.saveSettings();
  EXPECT_EQ(store.current.angle, 120);  // unchanged in memory
  char value[64];
  GetPrivateProfileStringA("TEMPLATE_TYPEPOINTHOLE", "ANGLE", "", value, sizeof value,
                           store.profileIni);
  EXPECT_NEAR(std::atof(value), 30, 1e-9);
  GetPrivateProfileStringA("TEMPLATE_TYPEPOINTHOLE", "BUBBLE_ANGLE", "", value, sizeof value,
                           store.profileIni);
  EXPECT_NEAR(std::atof(value), 315, 1e-9);
  bubbleData again;
  again.kind = 1;
  again.loadSettings();
  EXPECT_NEAR(again.current.angle, 120, 1e-9);
  EXPECT_NEAR(again.current.bubbleAngle, 45, 1e-9);
}

TEST_F(Store, SchemaInsertSizes) {
  const CString sizeColumn = bubbleStrings::load(bubbleStrings::kOpeningSize);
  const struct {
    const char* value;
    double width, height;
  } cases[] = {
      {"800 x 2100", 800, 2100}, {"800x", 800, 0}, {"800", 0, 0},     {"800X900", 800, 900},
      {"x 900", 0, 0},           {"", 0, 0},       {"800 - 2100", 0, 0},
  };
  for (const auto& c : cases) {
    bubbleMaskData data;
    data.enableSchema = data.schemaScale = data.enableData = true;
    data.schemaId = "S";
    data.names = strings({"Typ", CString(sizeColumn).MakeLower()});
    data.values = strings({"1", c.value});
    CString id;
    double width = -1, height = -1;
    ASSERT_TRUE(data.getSchemaInsert(id, width, height)) << c.value;
    EXPECT_EQ(id, "S");
    EXPECT_EQ(width, c.width) << c.value;
    EXPECT_EQ(height, c.height) << c.value;
  }
  bubbleMaskData data;
  data.names = strings({sizeColumn});
  data.values = strings({"800 x 2100"});
  CString id = "kept";
  double width = -1, height = -1;
  EXPECT_FALSE(data.getSchemaInsert(id, width, height));
  EXPECT_EQ(id, "kept");
  data.enableSchema = true;  // not scaled: no sizes
  EXPECT_TRUE(data.getSchemaInsert(id, width, height));
  EXPECT_EQ(width, 0);
}

TEST_F(Store, ColumnValuesByName) {
  bubbleMaskData data;
  data.names = strings({"Typ", "Barva", "Délka"});
  data.values = strings({"A", "modrá"});
  CString value = "kept";
  EXPECT_TRUE(data.getValue("BARVA", value));
  EXPECT_EQ(value, "modrá");
  EXPECT_FALSE(data.getValue("Délka", value)) << "a name without a value";
  EXPECT_EQ(value, "modrá");
  data.setValue("typ", "B");
  data.setValue("Délka", "3");
  data.setValue("Nový", "n");
  EXPECT_EQ(list(data.names), (Texts{"Typ", "Barva", "Délka", "Nový"}));
  EXPECT_EQ(list(data.values), (Texts{"B", "modrá", "3", "n"}));
}

TEST_F(Store, AMarkedOpeningsData) {
  const CString size = bubbleStrings::load(bubbleStrings::kOpeningSize);
  const CString name = bubbleStrings::load(bubbleStrings::kOpeningName);
  bubbleData store;
  store.holeSize = "800 x 2100";
  store.holeName = cp1250("okno č").c_str();
  store.holeSchemaId = "S9";
  bubbleMaskData out;
  out.schemaScale = true;
  store.applyHoleData(out);
  EXPECT_EQ(list(out.names), (Texts{name.str(), size.str()}));
  EXPECT_EQ(list(out.values), (Texts{cp1250("OKNO Č"), "800 x 2100"}));
  EXPECT_EQ(out.schemaId, "S9");
  EXPECT_TRUE(out.enableSchema);
  EXPECT_FALSE(out.schemaScale);
  // Existing columns are set in place, a bracketed part of the name ignored.
  out.names = strings({"Typ", name + " (okna)", CString(size).MakeUpper()});
  out.values = strings({"A"});
  store.holeName = "d1";
  store.applyHoleData(out);
  EXPECT_EQ(list(out.values), (Texts{"A", "D1", "800 x 2100"}));
  EXPECT_EQ(out.names.GetSize(), 3);
}

TEST_F(Store, TheTemplateList) {
  const std::string file = path("vl_bubble_template.ini");
  writeText(file, cp1250("[Velké]\nNAME=Velké\nSIZE=20\n[Malé]\nSIZE=5\n"));
  bubbleData store;
  store.templateFile = vl::text::utf8ToCp1250(file).c_str();
  for (const char* section : {"Velké", "Malé"}) {
    auto t = std::make_unique<bubbleTemplate>();
    t->name = cp1250(section).c_str();
    store.templates.Add(std::move(t));
  }
  const CString big = cp1250("Velké").c_str(), small = cp1250("Malé").c_str();
  ASSERT_NE(store.libTemplatesGet(small), nullptr);
  EXPECT_EQ(store.libTemplatesGet(small)->size, 5.0);
  EXPECT_EQ(store.libTemplatesFind(cp1250("malé").c_str()), store.templates[1]);  // any case

  // A new template under an existing name: the old one keeps its values
  // under the renamed name.
  bubbleTemplate values;
  values.size = 30;
  store.libTemplatesAdd(big, values);
  ASSERT_EQ(store.templates.GetSize(), 3);
  EXPECT_EQ(store.templates[0]->name, big + bubbleStrings::load(bubbleStrings::kRenamedTemplate));
  EXPECT_EQ(store.templates[0]->size, 20.0);
  EXPECT_TRUE(store.templates[0]->modified);
  EXPECT_EQ(store.templates[2]->name, big);
  EXPECT_EQ(store.libTemplatesGet(big)->size, 30.0);

  values.size = 7;
  store.libTemplatesSet("Nová", values);
  store.libTemplatesSet(small, values);
  EXPECT_EQ(store.templates.GetSize(), 4);
  EXPECT_EQ(store.libTemplatesGet(small)->size, 7.0) << "a changed template is not read again";
  EXPECT_EQ(store.libTemplatesDelete(small), store.templates[1]);
  EXPECT_EQ(store.libTemplatesGet(small), nullptr);
  EXPECT_EQ(store.libTemplatesDelete("nic"), nullptr);
  CStringArray names;
  store.libTemplatesGetNames(names);
  EXPECT_EQ(names.GetSize(), 3);
  EXPECT_EQ(names[2], "Nová");

  bubbleData merged;
  merged.libTemplatesMerge(store);
  EXPECT_EQ(merged.templates.GetSize(), 3) << "a deleted template is not merged";
  EXPECT_TRUE(merged.templates[2]->modified);
  EXPECT_EQ(merged.templates[2]->name, "Nová");
}

}  // namespace
