// The insulation dialog, its line-type preview and the line-type choice,
// run by the scripted dialog driver over the assembled resource module,
// with a line-type library served through the table's slots.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "insulation/insulation_commands.h"
#include "insulation/insulation_dlg.h"
#include "insulation/insulation_preview.h"
#include "insulation/linetype_layout.h"
#include "insulation/ltload_dlg.h"
#include "shared/geometry/curve_array.h"
#include "platform/gdi_testing.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "testsupport/framework_fixture.h"
#include "testsupport/python_script.h"
#include "testsupport/stand_in_host.h"

namespace {

namespace fs = std::filesystem;
using settings = insulationDlg::settings;

// The served line-type library: name, description, definition text and
// the elements GetLinetypeShapes hands out.
struct servedLineType {
  std::string name, description, definition;
  std::vector<double> dashes;       // the dash sequence
  std::vector<int> shapeBytes;      // a shape element after the dashes, when not empty
};
std::vector<servedLineType> g_lineTypes;
bool g_serveLibrary = true;
int g_frees = 0;
std::vector<std::string> g_events;
int g_library = 0;  // its address is the handle

linetypeShapeItem* serveShapes(const char* name, linetypeLibrary*, int* count) {
  for (const servedLineType& type : g_lineTypes) {
    if (type.name != name) continue;
    int n = int(type.dashes.size()) + (type.shapeBytes.empty() ? 0 : 1);
    auto* items = new linetypeShapeItem[std::size_t(n)];
    for (std::size_t i = 0; i < type.dashes.size(); ++i) items[i].length = type.dashes[i];
    if (!type.shapeBytes.empty()) {
      auto* shape = new linetypeShape;
      shape->byteCount = std::uint16_t(type.shapeBytes.size());
      shape->bytes = new unsigned char[type.shapeBytes.size()];
      for (std::size_t i = 0; i < type.shapeBytes.size(); ++i) shape->bytes[i] = (unsigned char)type.shapeBytes[i];
      items[n - 1].shape = shape;
    }
    *count = n;
    return items;
  }
  return nullptr;
}

const std::vector<servedLineType> kLineTypes = {
    {"DASHED", "Carkovana", "A,0.5,-0.25", {0.5, -0.25}, {}},
    // A dash on the axis, then a shape: a stroke across the line and a
    // quarter arc.
    {"SHAPES", "Se znaky", "A,1,[X,ltypeshp.shx]", {1}, {0x24, 10, 1, 0x12, 0}},
    // A stroke across the line through the axis and a circle round its
    // middle, so the centre stays on the axis.
    {"SHAPESV", "Se znaky V", "A,1,[XV,ltypeshp.shx]", {1}, {2, 0x1C, 1, 0x24, 10, 1, 0x20, 0}},
    {"BROKEN", "Vadny znak", "A,1,[X,bad.shx]", {1}, {6, 0}},
};

class InsulationDlgTest : public vl::testing::FrameworkTest {
 protected:
  InsulationDlgTest() : FrameworkTest(fs::path(VL_RUN_DIR) / "vltools.vlr") {}

  void SetUp() override {
    FrameworkTest::SetUp();
    folder_ = vltest::newTempFolder();
    fs::create_directories(folder_ / "DAT");
    static std::string* root = nullptr;
    root_ = vl::text::utf8ToCp1250(folder_.string()) + "/";
    root = &root_;
    g_lineTypes = kLineTypes;
    g_serveLibrary = true;
    g_frees = 0;
    g_events.clear();
    Export2D* t = host_.table();
    t->GetVarString = [](const char* name) -> const char* {
      return std::string(name) == "CLAYER" ? "0" : nullptr;
    };
    t->GetProfilePath = [](int allUsers, char* buffer, int size) {
      std::snprintf(buffer, std::size_t(size), "%s", allUsers ? "" : root->c_str());
      return buffer;
    };
    t->GetDrawingUnits = [] { return 1000; };
    t->LoadLinetypeFile = [](const char* file) -> linetypeLibrary* {
      return !file && g_serveLibrary ? reinterpret_cast<linetypeLibrary*>(&g_library) : nullptr;
    };
    t->FreeLinetypeFile = [](linetypeLibrary*) { ++g_frees; };
    t->GetLinetypeAt = [](linetypeLibrary*, unsigned index, const char** description,
                          const char** remark) -> const char* {
      if (index >= g_lineTypes.size()) return nullptr;
      if (description) *description = g_lineTypes[index].description.c_str();
      if (remark) *remark = g_lineTypes[index].definition.c_str();
      return g_lineTypes[index].name.c_str();
    };
    t->GetLinetypeShapes = serveShapes;
    t->WriteLogEvent = [](unsigned level, int, int code, int, const void* text) {
      g_events.push_back(std::to_string(level) + "/" + std::to_string(code) + " " + static_cast<const char*>(text));
    };
    patterns_.resize(3);
    const char* names[] = {"MINERAL", "PUR", "PENA"};
    const char* descriptions[] = {"vata", "", "mekka"};
    for (int i = 0; i < 3; ++i) {
      patterns_[i].name = names[i];
      patterns_[i].description = descriptions[i];
      patterns_[i].period = 1;
    }
  }
  void TearDown() override {
    FrameworkTest::TearDown();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // One answer, script actions and looks in order, for the dialog `id`.
  class showing {
   public:
    explicit showing(UINT id) : id_(id) {}
    showing& then(std::u16string_view line) {
      UINT id = 0;
      vl::afx::DialogAnswer parsed;
      std::string error;
      EXPECT_TRUE(vl::afx::parseDialogAnswer(vl::text::widen(std::to_string(id_)) + u": " + std::u16string(line),
                                             id, parsed, error))
          << error;
      for (auto& action : parsed.actions) answer_.actions.push_back(std::move(action));
      return *this;
    }
    template <class Dialog>
    showing& look(std::function<void(Dialog&)> look) {
      vl::afx::DialogAction call;
      call.kind = vl::afx::ActionKind::call;
      call.callback = [look](CWnd& shown) { look(static_cast<Dialog&>(shown)); };
      answer_.actions.push_back(std::move(call));
      return *this;
    }
    showing& dialog(std::function<void(insulationDlg&)> f) { return look<insulationDlg>(std::move(f)); }
    ~showing() { vl::afx::scriptedDriver().queue(id_, std::move(answer_)); }

   private:
    UINT id_;
    vl::afx::DialogAnswer answer_;
  };

  INT_PTR run(settings& record, const insulation::patternList* patterns) {
    insulationDlg dialog(nullptr, host_.table());
    dialog.setPatternList(patterns);
    dialog.setSettings(record);
    INT_PTR result = dialog.DoModal();
    for (const vl::afx::DialogRecord& shown : vl::afx::dialogLog())
      for (const std::string& error : shown.errors) ADD_FAILURE() << error;
    dialog.getSettings(record);
    return result;
  }

  settings defaults() {
    settings s;
    prf_store unbound;
    s.load(unbound, unbound, host_.table());
    return s;
  }

  static int selected(insulationDlg& d) {
    auto* list = static_cast<CListBox*>(d.GetDlgItem(insulationDlg::listId));
    return list->GetCurSel();
  }
  static int count(insulationDlg& d) {
    return static_cast<CListBox*>(d.GetDlgItem(insulationDlg::listId))->GetCount();
  }

  vltest::standInHost host_;
  fs::path folder_;
  std::string root_;
  insulation::patternList patterns_;
};

// By name the entry text must match exactly (name, a comma and the
// description); by index a TYPE past the list selects entry 0.
TEST_F(InsulationDlgTest, SelectionByNameIsExactAndByIndexFallsBackToTheFirst) {
  struct row {
    int variant;
    const char* selectName;
    int index;
    int expected;
  } rows[] = {
      {1, "PENA,mekka", 0, 2}, {1, "PUR", 0, 1},  {1, "pur", 2, 0},
      {1, "PENA", 1, 0},       {0, "PUR", 2, 2},  {0, "", 7, 0},
  };
  for (const row& r : rows) {
    settings s = defaults();
    s.ltypeFlags = 1;
    s.variant = r.variant;
    s.selectName = r.selectName;
    s.patternIndex = r.index;
    int shown = -1;
    showing(insulationDlg::IDD).dialog([&](insulationDlg& d) { shown = selected(d); }).then(u"expect 1 enabled; ok");
    EXPECT_EQ(run(s, &patterns_), IDOK) << r.selectName;
    EXPECT_EQ(shown, r.expected) << r.selectName;
    EXPECT_EQ(s.patternIndex, r.expected) << r.selectName;
  }
  // An empty library offers nothing and OK stays disabled; Cancel ends it.
  insulation::patternList none;
  settings s = defaults();
  s.ltypeFlags = 1;
  showing(insulationDlg::IDD).then(u"expect 1001 count 0; expect 1 disabled; cancel");
  EXPECT_EQ(run(s, &none), IDCANCEL);
  EXPECT_EQ(g_frees, 7) << "every showing frees its line-type library";
}

TEST_F(InsulationDlgTest, LineTypesAreAddedChosenAndDeleted) {
  settings s = defaults();
  s.ltypeFlags = 1;
  int afterOne = -2, afterTwo = -2, lastSelected = -2;
  std::vector<std::string> usedAfterDelete;
  showing(ltloadDlg::IDD).then(u"select 1001 \"SHAPES\"; ok");
  // Two rows at once.
  showing(ltloadDlg::IDD).look<ltloadDlg>([](ltloadDlg& d) {
    auto* list = static_cast<CListCtrl*>(d.GetDlgItem(ltloadDlg::listId));
    for (int row = 0; row < list->GetItemCount(); ++row) {
      CString name = list->GetItemText(row, 0);
      bool chosen = name == "DASHED" || name == "BROKEN";
      list->SetItemState(row, chosen ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
  }).then(u"ok");
  showing(insulationDlg::IDD)
      .then(u"check 1501; expect 1001 count 0; expect 1 disabled; press 1500; expect 1001 count 1; expect 1 enabled")
      .dialog([&](insulationDlg& d) { afterOne = d.record().ltypeIndex; })
      .then(u"press 1500; expect 1001 count 3")
      .dialog([&](insulationDlg& d) { afterTwo = d.record().ltypeIndex; })
      .then(u"select 1001 #2; key 1001 delete; expect 1001 count 2")
      .dialog([&](insulationDlg& d) {
        lastSelected = selected(d);
        for (int i = 0; i < d.record().ltypeNamesUsed.GetSize(); ++i)
          usedAfterDelete.push_back(d.record().ltypeNamesUsed[i].GetString());
      })
      .then(u"ok");
  EXPECT_EQ(run(s, &patterns_), IDOK);
  EXPECT_EQ(afterOne, 1) << "one name added is selected";
  EXPECT_EQ(afterTwo, 1) << "two names leave the index";
  EXPECT_EQ(lastSelected, 1) << "the new last entry";
  // Library order in the list: DASHED, SHAPES, BROKEN; BROKEN deleted.
  EXPECT_EQ(usedAfterDelete, (std::vector<std::string>{"SHAPES", "DASHED"}));
  EXPECT_EQ(s.ltypeFlags, 3);
  EXPECT_EQ(std::string(s.ltName.GetString()), "SHAPES");
}

// Delete in the pattern mode leaves the list alone; Enter never closes the
// dialog and in the thickness box recomputes the preview.
TEST_F(InsulationDlgTest, EnterNeverClosesAndDeleteSparesPatterns) {
  settings s = defaults();
  s.ltypeFlags = 1;
  s.ySize = 50;
  double widthAfterEnter = 0;
  showing(insulationDlg::IDD)
      .then(u"select 1001 #1; key 1001 delete; expect 1001 count 3; key 1001 enter")
      .dialog([&](insulationDlg& d) { d.GetDlgItem(insulationDlg::ySizeId)->SetWindowText("80"); })
      .then(u"key 1009 enter")
      .dialog([&](insulationDlg& d) { widthAfterEnter = d.preview().width(); })
      .then(u"cancel");
  EXPECT_EQ(run(s, &patterns_), IDCANCEL);
  EXPECT_EQ(widthAfterEnter, 80);
}

TEST_F(InsulationDlgTest, EndCloseOnTheBoundLayerAndHistoriesWithoutValues) {
  settings s = defaults();
  s.ltypeFlags = 1;
  showing(insulationDlg::IDD)
      .then(u"check 1007; set 1008 \"HRANICE\"; check 1416 on; select 1017 \"<hladina vnější hranice>\"; "
            u"set 1009 \"30\"; ok");
  ASSERT_EQ(run(s, &patterns_), IDOK);
  EXPECT_EQ(std::string(s.endCloseLayer.GetString()), "**");
  EXPECT_EQ(std::string(s.endCloseLayerName.GetString()), "HRANICE");
  EXPECT_EQ(std::string(s.boundLayerName.GetString()), "HRANICE");
  EXPECT_EQ(s.ySize, 30);
  std::string out = vl::testing::runPythonScript(folder_.string(), R"(
import configparser, sys
c = configparser.RawConfigParser(comment_prefixes=(';',), strict=False)
c.optionxform = str
c.read(sys.argv[1], encoding='cp1250')
h = c['History']
print(sorted(k for k in h))
)",
                                                 {(folder_ / "DAT" / "Insulation.DAT").string()});
  EXPECT_NE(out.find("'#1008_CB_HST'"), std::string::npos) << out;
  EXPECT_NE(out.find("'#1009_HST'"), std::string::npos) << out;
  EXPECT_EQ(out.find("'#1009'"), std::string::npos) << out;
  EXPECT_EQ(out.find("_CB_ACT"), std::string::npos) << out;
}

TEST_F(InsulationDlgTest, HelpTopicByVariantAndLocks) {
  struct row {
    int variant, pathLocks;
    unsigned topic;
  } rows[] = {{1, 0, 157}, {2, 2, 157}, {0, 2, 124}, {0, 3, 124}, {0, 1, 16}, {0, 0, 16}};
  for (const row& r : rows) {
    insulationDlg dialog(nullptr, host_.table());
    settings s = defaults();
    s.variant = r.variant;
    s.pathLocks = r.pathLocks;
    dialog.setSettings(s);
    EXPECT_EQ(dialog.helpTopic(), r.topic) << r.variant << " " << r.pathLocks;
  }
}

// The line-type previews: dashes as they are, as bars, shapes kept or
// turned into bars by the "V" of their definition, and failures logged.
TEST_F(InsulationDlgTest, LineTypePreviews) {
  struct row {
    const char* what;
    int index, flags;
    int curves, composites, segments;
    double length;
    const char* event;
  } rows[] = {
      {"dash and gap", 0, 3, 1, 0, 1, 0.75, ""},
      {"dash and gap as bars", 0, 2, 1, 1, 0, 0.75, ""},
      {"shapes without V keep every curve", 1, 2, 3, 0, 2, 1, ""},
      {"shapes with V: the dash a bar, the stroke kept, the arc dropped", 2, 2, 2, 1, 1, 1, ""},
      {"a failing shape", 3, 3, 0, 0, 0, 0, "1/9 lts_data::renderLType"},
  };
  for (const row& r : rows) {
    settings s = defaults();
    s.ltypeFlags = r.flags;
    s.ltypeNamesUsed.Add(kLineTypes[std::size_t(r.index)].name.c_str());
    s.ltypeIndex = r.index;
    s.ltScale = 1;
    int curves = -1, composites = 0, segments = 0;
    double length = -1, width = -1;
    bool lengthBoxEnabled = true;
    g_events.clear();
    showing(insulationDlg::IDD)
        .dialog([&](insulationDlg& d) {
          const GcGeCurve2dPtrArray& list = d.preview().curves();
          curves = list.length();
          for (GcGeCurve2d* c : list) {
            composites += c->type() == GcGe::kCompositeCrv2d;
            segments += c->type() == GcGe::kLineSeg2d;
          }
          length = d.preview().length();
          width = d.preview().width();
          lengthBoxEnabled = d.GetDlgItem(insulationDlg::xFactorId)->IsWindowEnabled();
        })
        .then(u"cancel");
    run(s, &patterns_);
    EXPECT_EQ(curves, r.curves) << r.what;
    EXPECT_EQ(composites, r.composites) << r.what;
    EXPECT_EQ(segments, r.segments) << r.what;
    EXPECT_NEAR(length, r.length, 1e-9) << r.what;
    ASSERT_FALSE(g_events.empty()) << r.what;
    EXPECT_EQ(g_events.front(), "3/8 renderLinePreview") << r.what;
    if (*r.event) {
      EXPECT_EQ(g_events.back(), r.event) << r.what;
      EXPECT_EQ(width, 0) << r.what;
    }
    if (r.index == 0) {
      // No shapes: the strip is Y_SIZE / (LTSCALE / (U / 1000)) / X_FACTOR.
      EXPECT_NEAR(width, s.ySize / s.xFactor, 1e-9) << r.what;
      EXPECT_TRUE(lengthBoxEnabled) << r.what;
      EXPECT_EQ(s.ltWidth, 0) << r.what;
    } else if (!*r.event) {
      EXPECT_FALSE(lengthBoxEnabled) << r.what;
    }
  }
  // No library at all: the list is empty, OK disabled, an invalid index
  // logged.
  g_serveLibrary = false;
  g_events.clear();
  settings s = defaults();
  s.ltypeFlags = 3;
  s.ltypeNamesUsed.Add("DASHED");
  showing(insulationDlg::IDD).then(u"expect 1001 count 0; expect 1 disabled; cancel");
  EXPECT_EQ(run(s, &patterns_), IDCANCEL);
  ASSERT_FALSE(g_events.empty());
  EXPECT_EQ(g_events.back(), "1/9 invalid index");
}

// The shapes' centre: the bounding box's middle moves to the axis and is
// handed back as the centre offset, the box's width as ltWidth.
TEST_F(InsulationDlgTest, LineTypeWithShapesHandsBackItsWidthAndCentre) {
  settings s = defaults();
  s.ltypeFlags = 3;
  s.ltypeNamesUsed.Add("SHAPES");
  s.ltypeIndex = 1;
  showing(insulationDlg::IDD).then(u"ok");
  ASSERT_EQ(run(s, &patterns_), IDOK);
  // Stroke (0,1)-(-2,1) and the arc turned with it: x from -2 to 0 plus the
  // arc's reach; worked out from the curves instead of by hand here.
  GcGeCurve2dPtrArray curves;
  double total = 0;
  int count = 0;
  linetypeShapeItem* items = serveShapes("SHAPES", nullptr, &count);
  ASSERT_TRUE(insulation::layoutLineType(curves, items, count, total));
  delete[] items;
  GcGeBoundBlock2d box;
  ASSERT_TRUE(curvesBoundBlock(curves, box));
  GcGePoint2d low, high;
  box.getMinMaxPoints(low, high);
  deleteCurves(curves);
  EXPECT_NEAR(s.ltWidth, high.x - low.x, 1e-9);
  EXPECT_NEAR(s.ltCenterOffset, (high.x + low.x) / 2, 1e-9);
  EXPECT_GT(s.ltWidth, 2);
  EXPECT_EQ(std::string(s.ltDescription.GetString()), "Se znaky");
  EXPECT_EQ(std::string(s.ltDefinition.GetString()), "A,1,[X,ltypeshp.shx]");
}

// The column clicks of the line-type choice, kept between showings.
TEST_F(InsulationDlgTest, LineTypeChoiceSortsByHeaderClicks) {
  ltloadDlg::sortColumn = 0;
  ltloadDlg::sortDescending[0] = ltloadDlg::sortDescending[1] = true;
  std::vector<std::vector<std::string>> orders;
  auto order = [&](ltloadDlg& d) {
    auto* list = static_cast<CListCtrl*>(d.GetDlgItem(ltloadDlg::listId));
    std::vector<std::string> names;
    for (int row = 0; row < list->GetItemCount(); ++row) names.push_back(list->GetItemText(row, 0).GetString());
    orders.push_back(names);
  };
  auto fill = [](ltloadDlg& d) {
    for (const char* name : {"beta", "Alfa", "Gama"}) d.names.Add(name);
    for (const char* text : {"z", "y", "x"}) d.descriptions.Add(text);
    for (int i = 0; i < 3; ++i) d.definitions.Add("");
  };
  showing(ltloadDlg::IDD)
      .look<ltloadDlg>(order)
      .then(u"column 1001 0")
      .look<ltloadDlg>(order)
      .then(u"column 1001 1")
      .look<ltloadDlg>(order)
      .then(u"cancel");
  {
    ltloadDlg d;
    fill(d);
    EXPECT_EQ(d.DoModal(), IDCANCEL);
  }
  showing(ltloadDlg::IDD).look<ltloadDlg>(order).then(u"column 1001 0").look<ltloadDlg>(order).then(u"ok");
  {
    ltloadDlg d;
    fill(d);
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(d.names.GetSize(), 0) << "OK with no row selected chooses nothing";
  }
  using v = std::vector<std::string>;
  ASSERT_EQ(orders.size(), 5u);
  EXPECT_EQ(orders[0], (v{"Gama", "beta", "Alfa"})) << "names descending at first";
  EXPECT_EQ(orders[1], (v{"Alfa", "beta", "Gama"})) << "one click: ascending";
  EXPECT_EQ(orders[2], (v{"Gama", "Alfa", "beta"})) << "descriptions ascending";
  EXPECT_EQ(orders[3], (v{"Gama", "Alfa", "beta"})) << "kept for the next showing";
  EXPECT_EQ(orders[4], (v{"Alfa", "beta", "Gama"})) << "the name flag was set again: ascending";
}

// Painting: a unit much longer than the strip shrinks the scale until two
// copies fit and takes five passes; a dot keeps two points a pixel apart;
// a zero width paints only the ground.
TEST_F(InsulationDlgTest, PreviewPasses) {
  insulation::previewFrameInfo frame = insulation::previewFrame(100, 200, 10, 1000);
  ASSERT_FALSE(frame.empty);
  EXPECT_NEAR(frame.scale, 0.1, 1e-12);
  EXPECT_EQ(frame.copies, 2);
  EXPECT_EQ(frame.passes, 5);
  EXPECT_TRUE(insulation::previewFrame(100, 200, 0, 1000).empty);
  EXPECT_TRUE(insulation::previewFrame(100, 200, 10, 0).empty);

  GcGeCurve2dPtrArray dot;
  dot.append(new GcGeLineSeg2d(GcGePoint2d(0, 3), GcGePoint2d(0, 3)));
  std::vector<insulation::previewShape> shapes = insulation::previewShapes(dot, 10, 0, 2);
  ASSERT_EQ(shapes.size(), 1u);
  ASSERT_EQ(shapes[0].points.size(), 2u);
  EXPECT_EQ(shapes[0].points[0].x, 20);
  EXPECT_EQ(shapes[0].points[0].y, 6);
  EXPECT_EQ(shapes[0].points[1].x, 20);
  EXPECT_EQ(shapes[0].points[1].y, 7);
  deleteCurves(dot);

  // Through the control: the unit of one pattern segment, five passes of
  // one polyline each and the two edges.
  insulation::patternList one(1);
  one[0].name = "LONG";
  one[0].period = 1;
  one[0].segments.push_back(std::make_unique<insulation::segmentLine>(GcGePoint2d(-0.5, 0), GcGePoint2d(0.5, 0)));
  settings s = defaults();
  s.ltypeFlags = 1;
  s.ySize = 1;
  s.xFactor = 1000;
  int polylines = -1;
  showing(insulationDlg::IDD)
      .dialog([&](insulationDlg& d) {
        vl::gdi::CallRecorder recorder;
        d.preview().Invalidate();
        d.preview().UpdateWindow();
        polylines = recorder.count("Polyline");
      })
      .then(u"cancel");
  run(s, &one);
  EXPECT_EQ(polylines, 5 + 2);
}

// A pattern position the library does not hold, in a record the dialog did
// not read (the dialog ended without reading its controls), shows 109 under
// 104 and draws nothing; a line-type band needs no pattern.
TEST_F(InsulationDlgTest, APatternPositionOutsideTheLibraryDrawsNothing) {
  static std::string folder;
  folder = vl::text::utf8ToCp1250(folder_.string());
  std::ofstream(folder_ / "Varlek.ISL", std::ios::binary) << "*A\nL:1,0\n*B\nL:1,1\n";
  static int headers = 0, finishes = 0;
  headers = finishes = 0;
  Export2D* t = host_.table();
  t->GetLibraryPath = [](int, char* buffer, int size) {
    std::snprintf(buffer, std::size_t(size), "%s/", folder.c_str());
    return true;
  };
  t->DXF_HEADER_BIN = [] { ++headers; };
  t->DXF_EOF_BIN = [](int) { ++finishes; };
  GcGeLineSeg2d path(GcGePoint2d(0, 0), GcGePoint2d(1000, 0));
  insulation::insulationRequest request;
  request.path = &path;
  request.sidePoint = GcGePoint2d(500, 100);
  auto endWithout = [](int flags, int index) {
    return [flags, index](insulationDlg& d) {
      d.record().ltypeFlags = flags;
      d.record().patternIndex = index;
      d.EndDialog(IDOK);
    };
  };
  vl::platform::headlessUi().clear();
  showing(insulationDlg::IDD).dialog(endWithout(1, 2));
  EXPECT_EQ(insulation::drawInsulationBand(request, t), 0);
  EXPECT_EQ(headers, 0) << "nothing was started";
  const auto& boxes = vl::platform::headlessUi().boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(vl::text::toUtf8(boxes[0].text), "Izolaci podél této cesty nelze vytvořit.");
  EXPECT_EQ(vl::text::toUtf8(boxes[0].caption), "Izolace");

  // Line-type mode leaves the position as it was: the band is laid all the
  // same.
  showing(insulationDlg::IDD).dialog(endWithout(3, 9));
  EXPECT_EQ(insulation::drawInsulationBand(request, t), 1);
  EXPECT_EQ(headers, 1);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(vl::platform::headlessUi().boxes().size(), 1u);
}

}  // namespace
