// The settings of a route run: the description styles of kvz.ini scaled to
// drawing units, the spacing KVZ_OFFSET read and written back, the options
// of pipe_draw.ini (read back by Python's configparser) and the drawing's
// values, for each profession.
#include <gtest/gtest.h>

#include <string>

#include "piping/route/route_data.h"
#include "platform/cp1250_literal.h"
#include "route_fixture.h"

namespace {

using namespace vl::literals;

using routefixture::RouteTest;

struct styleCase {
  const char* name;
  const char* fileName;  // as the file lies in DAT
  const char* desc;      // the lines of [DESC]
  const char* currentLayer;
  double branchHeight, branchRadius, branchFactor;
  const char* branchLayer;
  bool branchBubble;
  double riserHeight, riserRadius, riserFactor;
  const char* riserLayer;
  bool riserBubble;
};

// At 1:100 in millimetres k = 1000 x 100 / 1000 = 100.
const styleCase kStyleCases[] = {
    {"no settings", "KVZ.INI", "", "PIPES", 250, 250, 0.8, "0", true, 250, 250, 0.8, "PIPES", true},
    {"height 0 reads 2.5", "kvz.ini", "HEIGHT_BRANCH=0\n", "0", 250, 250, 0.8, "0", true, 250, 250,
     0.8, "0", true},
    {"height 0.001 stays", "Kvz.Ini", "HEIGHT_BRANCH=0.001\nRISER_TEXT_HEIGHT=3.5\n", "0", 0.1,
     250, 0.8, "0", true, 350, 250, 0.8, "0", true},
    {"a tiny bubble gives radius 2.5", "KVZ.INI", "BUBBLE_DIAMETER=0.0005\nRISER_BUBBLE_DIA=10\n",
     "0", 250, 250, 0.8, "0", true, 250, 500, 0.8, "0", true},
    {"diameter 10 gives radius 5", "KVZ.INI", "BUBBLE_DIAMETER=10\n", "0", 250, 500, 0.8, "0",
     true, 250, 250, 0.8, "0", true},
    {"* is the current layer, as is an absent riser layer", "KVZ.INI",
     "LAYER_BRANCH=*\nBUBBLE_BRANCH=0\n", "PIPES", 250, 250, 0.8, "PIPES", false, 250, 250, 0.8,
     "PIPES", true},
    {"named layers", "KVZ.INI", "LAYER_BRANCH=POPISY\nRISER_LAYER=STOUPACKY\nRISER_BUBBLE=0\n",
     "PIPES", 250, 250, 0.8, "POPISY", true, 250, 250, 0.8, "STOUPACKY", false},
    {"width factor 0 reads 0.8 for both", "KVZ.INI", "SCFACTOR_BRANCH=0\n", "0", 250, 250, 0.8,
     "0", true, 250, 250, 0.8, "0", true},
    {"one width factor for both", "KVZ.INI", "SCFACTOR_BRANCH=0.6\n", "0", 250, 250, 0.6, "0",
     true, 250, 250, 0.6, "0", true},
    {"no current layer reads 0", "KVZ.INI", "LAYER_BRANCH=*\n", nullptr, 250, 250, 0.8, "0", true,
     250, 250, 0.8, "0", true},
};

TEST_F(RouteTest, TheDescriptionStylesComeFromKvzIniInDrawingUnits) {
  for (const styleCase& c : kStyleCases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder / "DAT");
    std::filesystem::create_directories(folder / "DAT");
    writeDat(c.fileName, std::string("[ENVVAR]\nKVZ_OFFSET=100\n[DESC]\n") + c.desc);
    drawing.currentLayer = c.currentLayer ? std::optional<std::string>(c.currentLayer) : std::nullopt;
    pipeDrawData data('Z');
    const pipeDrawData::descStyle& branch = data.branchStyle;
    const pipeDrawData::descStyle& riser = data.riserStyle;
    EXPECT_DOUBLE_EQ(branch.textHeight, c.branchHeight);
    EXPECT_DOUBLE_EQ(branch.bubbleRadius, c.branchRadius);
    EXPECT_DOUBLE_EQ(branch.widthFactor, c.branchFactor);
    EXPECT_EQ(branch.textLayer, CString(c.branchLayer));
    EXPECT_EQ(branch.bubble, c.branchBubble);
    EXPECT_DOUBLE_EQ(riser.textHeight, c.riserHeight);
    EXPECT_DOUBLE_EQ(riser.bubbleRadius, c.riserRadius);
    EXPECT_DOUBLE_EQ(riser.widthFactor, c.riserFactor);
    EXPECT_EQ(riser.textLayer, CString(c.riserLayer));
    EXPECT_EQ(riser.bubble, c.riserBubble);
    // The bubble layer of both is the resource module's, as is the varies text.
    EXPECT_EQ(branch.bubbleLayer, CString("POZICE"));
    EXPECT_EQ(riser.bubbleLayer, CString("POZICE"));
    EXPECT_EQ(data.variesText, CString("<různé>"_cp1250));
  }
}

TEST_F(RouteTest, ThePathsFindOneFileHoweverTheRootIsSpelled) {
  writeDat("KVZ.INI", "[DESC]\nHEIGHT_BRANCH=4\n");
  for (std::string root : {vl::text::utf8ToCp1250(folder.string()) + "\\",
                           vl::text::utf8ToCp1250(folder.parent_path().string()) + "//" +
                               vl::text::utf8ToCp1250(folder.filename().string()) + "\\\\",
                           vl::text::utf8ToCp1250(folder.string())}) {
    SCOPED_TRACE(root);
    drawing.root = root;
    pipeDrawData data('T');
    EXPECT_DOUBLE_EQ(data.branchStyle.textHeight, 400.0);
    std::string stripped = root;
    while (stripped.back() == '\\' || stripped.back() == '/')
      stripped.pop_back();
    EXPECT_EQ(data.iniPath, CString((stripped + "\\DAT\\pipe_draw.ini").c_str()));
    EXPECT_EQ(data.descIniPath, CString((stripped + "\\DAT\\kvz.ini").c_str()));
  }
}

struct spacingCase {
  const char* name;
  const char* offset;  // null: absent
  int units;
  double spacing;        // drawing units
  const char* written;   // null: not written
};

const spacingCase kSpacingCases[] = {
    {"0 counts as absent", "0", 1000, 100.0, "100"},
    {"a negative value", "-5", 1000, 100.0, "100"},
    {"no number", "x", 1000, 100.0, "100"},
    {"absent", nullptr, 1000, 100.0, "100"},
    {"the profile's own text", "150.0", 1000, 150.0, "150"},
    {"a metre drawing", "100", 1, 0.1, "100"},
    {"a metre drawing, 1001 mm", "1001", 1, 1.001, "1001"},
    {"a decimetre drawing keeps 29 mm", "29", 10, 0.29, "29"},
    {"no units: nothing is written", "250", 0, 0.0, nullptr},
};

TEST_F(RouteTest, TheSpacingIsReadInMillimetresAndWrittenBackAsItWas) {
  for (const spacingCase& c : kSpacingCases) {
    SCOPED_TRACE(c.name);
    drawing.environment.clear();
    drawing.written.clear();
    if (c.offset)
      drawing.environment["KVZ_OFFSET"] = c.offset;
    drawing.units = c.units;
    {
      pipeDrawData data('V');
      EXPECT_DOUBLE_EQ(data.pipeSpacing, c.spacing);
      EXPECT_EQ(data.unitsPerMetre, std::uint32_t(c.units));
    }
    if (c.written) {
      EXPECT_EQ(drawing.written, std::vector<std::string>{std::string("KVZ_OFFSET=") + c.written});
    } else {
      EXPECT_TRUE(drawing.written.empty());
      EXPECT_EQ(drawing.environment["KVZ_OFFSET"], c.offset);
    }
  }
}

TEST_F(RouteTest, TheDrawingsValuesAndTheirFallbacks) {
  drawing.units = 1000;
  drawing.scale = 50.0;
  {
    pipeDrawData data('E');
    EXPECT_DOUBLE_EQ(data.drawingScale, 50.0);
    EXPECT_DOUBLE_EQ(data.ltScale, 10.0);  // no LTSCALE: units x 0.01
    EXPECT_DOUBLE_EQ(data.celtScale, 1.0);
    // At 1:50 in millimetres k = 50.
    EXPECT_DOUBLE_EQ(data.branchStyle.textHeight, 125.0);
  }
  drawing.reals = {{"LTSCALE", 25.0}, {"CELTSCALE", 0.5}};
  pipeDrawData data('E');
  EXPECT_DOUBLE_EQ(data.ltScale, 25.0);
  EXPECT_DOUBLE_EQ(data.celtScale, 0.5);
}

// Each profession reads its own section and its own linear elements.
TEST_F(RouteTest, EachProfessionHasItsSectionAndElements) {
  writeDat("KVZ_LIN.DAT",
           "[MODULE_E]\n0=E1;CYKY 3x1,5;ELEKTRO;;\n"
           "[MODULE_T]\n0=T1;Měď 15;UT;;15\n1=T2;Měď 18;UT;;18\n"_cp1250
           "[MODULE_V]\n0=V1;Spiro 100;VZT;;100\n1=V2;Spiro 125;VZT;;125\n2=V3;Spiro 160;VZT;;160\n"
           "[MODULE_Z]\n0=Z1;PPR 20;ZTI;;20\n");
  writeDat("pipe_draw.ini", "[pipeDrawData_T]\nERASE_SOURCE=1\n[pipeDrawData_V]\nRISER_DESC_DRAW=0\n");
  struct { char letter; int rows; bool erase, riserDesc; } cases[] = {
      {'E', 1, false, true}, {'T', 2, true, true}, {'V', 3, false, false}, {'Z', 1, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letter);
    pipeDrawData data(c.letter);
    EXPECT_EQ(data.profession, c.letter);
    EXPECT_EQ(data.optionsSection, CString("pipeDrawData_") + c.letter);
    EXPECT_EQ(data.elements.getRowCount(), c.rows);
    EXPECT_EQ(data.eraseSource, c.erase);
    EXPECT_EQ(data.riserDescDraw, c.riserDesc);
    EXPECT_TRUE(data.bundle.isEmpty());
  }
}

const char kReadOptions[] = R"(
import configparser, os, sys
ini = configparser.ConfigParser(interpolation=None)
ini.optionxform = str
with open(os.path.join(sys.argv[1], "pipe_draw.ini"), encoding="cp1250") as f:
    ini.read_file(f)
for section in ini.sections():
    print("[%s]" % section)
    for key, value in ini.items(section):
        print("%s=%s" % (key, value))
)";

// A run that is cancelled still writes its options when it ends; the next
// run reads them, apart from the bundle, which starts empty in every run.
TEST_F(RouteTest, TheOptionsAreWrittenWhenTheRunEnds) {
  writeDat("KVZ_LIN.DAT", "[MODULE_Z]\n0=Z1;PPR 20;ZTI;;20\n1=Z2;PPR 25;ZTI;;25\n2=Z3;PPR 32;ZTI;;32\n");
  {
    pipeDrawData data('Z');
    ASSERT_TRUE(data.addUsedType(2));
    ASSERT_TRUE(data.addUsedTypeByName("ppr 20"));
    data.eraseSource = true;
    data.riserDescDraw = false;
    data.nbranchDesc = "Větev \"A\""_cp1250;
    data.reductionOffset = 12.5;
    data.reductionPaint = true;
  }
  EXPECT_EQ(python(kReadOptions),
            "[pipeDrawData_Z]\nUSED_PIPE_TYPES=2,0\nERASE_SOURCE=1\nBRANCH_DESC_DRAW=1\n"
            // A text ending in a quote is quoted, as the plain INI reader
            // takes off one pair of quotes.
            "RISER_DESC_DRAW=0\nNBRANCH_DESC=\"Větev \"A\"\"\nREDUCTION_OFFSET=12.5\n"
            "REDUCTION_PAINT=1\n");
  pipeDrawData next('Z');
  EXPECT_TRUE(next.eraseSource);
  EXPECT_TRUE(next.branchDescDraw);
  EXPECT_FALSE(next.riserDescDraw);
  EXPECT_EQ(next.nbranchDesc, CString("Větev \"A\""_cp1250));
  EXPECT_DOUBLE_EQ(next.reductionOffset, 12.5);
  EXPECT_TRUE(next.reductionPaint);
  EXPECT_TRUE(next.bundle.isEmpty());
}

TEST_F(RouteTest, AFileWithoutTheSectionLeavesTheDefaults) {
  writeDat("pipe_draw.ini", "[pipeDrawData_T]\nERASE_SOURCE=1\nREDUCTION_PAINT=1\n"
                            "[pipeDrawData_Z]\nBRANCH_DESC_DRAW=x\nREDUCTION_OFFSET=\n");
  pipeDrawData data('V');
  EXPECT_FALSE(data.eraseSource);
  EXPECT_TRUE(data.branchDescDraw);
  EXPECT_TRUE(data.riserDescDraw);
  EXPECT_EQ(data.nbranchDesc, CString(""));
  EXPECT_DOUBLE_EQ(data.reductionOffset, 10.0);
  EXPECT_FALSE(data.reductionPaint);
  EXPECT_FALSE(data.reductionReady());
  // A value that is no number is not taken; an empty real reads 0.
  pipeDrawData z('Z');
  EXPECT_TRUE(z.branchDescDraw);
  EXPECT_DOUBLE_EQ(z.reductionOffset, 0.0);
}

TEST_F(RouteTest, TheStoresBindTheSettingsFiles) {
  writeDat("KVZ.INI", "[DIM_DESC_Z]\nSTYLE=2\n");
  writeDat("pipe_draw.ini", "[pipeDrawDlgZ]\nSPACING=150\n");
  pipeDrawData data('Z');
  ASSERT_NE(data.dimDescStore(), nullptr);
  int style = 0;
  EXPECT_EQ(data.dimDescStore()->getInt("STYLE", &style), 0);
  EXPECT_EQ(style, 2);
  EXPECT_EQ(data.iniStore(""), nullptr);
  ASSERT_NE(data.iniStore("pipeDrawDlgZ"), nullptr);
  int spacing = 0;
  EXPECT_EQ(data.iniStore("pipeDrawDlgZ")->getInt("SPACING", &spacing), 0);
  EXPECT_EQ(spacing, 150);
  EXPECT_EQ(data.optionStore(nullptr), nullptr);
  prf_store* first = data.optionStore("pipeDrawDlgZ");
  ASSERT_NE(first, nullptr);
  char* text = nullptr;
  ASSERT_TRUE(first->getString("SPACING", &text, nullptr));
  EXPECT_STREQ(text, "150");
  std::free(text);
}

}  // namespace
