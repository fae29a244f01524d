// The automatic panel fill where the user waits for it: a room of
// 30 m x 12 m filled from empty by the panels page of the ceiling dialog
// with an action of six panel widths (every automatic width tried at each
// position, the best row slid forward in quarter millimetres), and the
// unit of that work, one candidate row prepared and matched against the
// action, at successive positions across the room.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "ceiling/dialogs/ceiling_dlg.h"
#include "ceiling/library/library_files.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "platform/afx/dialog_driver.h"
#include "platform/modules.h"
#include "platform/text.h"

namespace {

constexpr double kRoomWidth = 30000, kRoomDepth = 12000;
constexpr double kWidths[] = {600, 900, 1000, 1200, 1500, 2400};

GcGeCompositeCurve2d room() {
  GcGeCompositeCurve2d curve;
  const GcGePoint2d corners[] = {{0, 0}, {kRoomWidth, 0}, {kRoomWidth, kRoomDepth}, {0, kRoomDepth}};
  for (int i = 0; i < 4; ++i)
    curve.append(new GcGeLineSeg2d(corners[i], corners[(i + 1) % 4]));
  return curve;
}

// The ceiling of the room in a millimetre drawing, its action of six widths
// of the room's depth active and the automatic source chosen.
void prepareCeiling(ceilingData& data) {
  data.drawingUnits = 1000;
  data.unitsPerMm = 1;
  data.setBoundary(room());
  data.fitOriginToBoundaries();
  auto* action = static_cast<panelsTypeItem*>(panelsTypeItem::create());
  dbValue name;
  name.setString("BENCH");
  action->setProperty(1, name);
  int mark = 1;
  for (double width : kWidths) {
    auto* panel = static_cast<panelsItem*>(panelsItem::create());
    panel->setName("P");
    panel->setMark("P0" + std::to_string(mark++));
    panel->setWidth(width);
    panel->setLength(kRoomDepth);
    panel->setThickness(200);
    panel->setArea(width * kRoomDepth);
    panel->setResident(true);
    action->appendChildren(panel);
  }
  data.panelActionsRoot.appendChildren(action);
  data.activePanelAction = action;
  data.settingsBits = (data.settingsBits & ~ceilingData::kActivePanelViewMask) | (2u << 4);
}

void clearLayout(ceilingData& data) {
  while (dbItem* frame = data.positions.firstChild())
    frame->unlink(true);
}

// The framework with the module's resources, once for the process.
struct framework {
  framework() {
    registerAllCeilingLibraryClasses();
    ceilingPosItem::registerClass();
    const std::filesystem::path file = std::filesystem::path(VL_RUN_DIR) / "vltools.vlr";
    resources = LoadLibraryW(vl::text::fromUtf8(file.string()).c_str());
    if (resources)
      AfxSetResourceHandle(resources);
  }
  HMODULE resources = nullptr;
};

void BM_AutoFillRoom(benchmark::State& state) {
  static framework setUp;
  if (!setUp.resources) {
    state.SkipWithError("vltools.vlr is missing");
    return;
  }
  ceilingDlg dialog(0, nullptr);
  prepareCeiling(dialog.data);
  int rows = 0;
  vl::afx::DialogAction action;
  action.kind = vl::afx::ActionKind::call;
  action.callback = [&](CWnd&) {
    dialog.tabs.SetCurSel(1);
    dialog.selectPage(&dialog.panelsTab, false);
    dialog.panelsTab.CheckDlgButton(ceilingPanelsTab::kAutomaticRadioId, BST_CHECKED);
    dialog.panelsTab.CheckDlgButton(ceilingPanelsTab::kLibraryRadioId, BST_UNCHECKED);
    for (auto _ : state) {
      state.PauseTiming();
      clearLayout(dialog.data);
      state.ResumeTiming();
      dialog.panelsTab.autoFill();
    }
    for (const ceilingPosItem* frame = dialog.data.positions.firstChildPos(); frame; frame = frame->nextPos())
      for (const ceilingPosItem* row = frame->firstChildPos(); row; row = row->nextPos())
        ++rows;
  };
  vl::afx::DialogAction cancel;
  cancel.kind = vl::afx::ActionKind::click;
  cancel.control = IDCANCEL;
  vl::afx::DialogAnswer answer;
  answer.actions = {action, cancel};
  vl::afx::scriptedDriver().queue(ceilingDlg::IDD, answer);
  dialog.DoModal();
  state.counters["rows"] = rows;
}
BENCHMARK(BM_AutoFillRoom)->Unit(benchmark::kMillisecond)->Iterations(3);

// One automatic candidate row of each width at each position 1 mm apart
// across the first metre of the room.
void BM_PrepareCandidateRows(benchmark::State& state) {
  static framework setUp;
  ceilingData data(false, false);
  prepareCeiling(data);
  data.settingsBits |= ceilingData::kPanelsLongerInterval;
  std::int64_t prepared = 0;
  for (auto _ : state) {
    for (int at = 0; at < 1000; ++at) {
      for (double width : kWidths) {
        pendingPanelRow row;
        int layoutCode = 0, matchingCode = 0;
        row.prepare(nullptr, GcGePoint2d(at, 0), GcGeVector2d(1, 0), width, data, 1, layoutCode, matchingCode,
                    nullptr);
        benchmark::DoNotOptimize(row.matchedPanels);
        ++prepared;
      }
    }
  }
  state.SetItemsProcessed(prepared);
}
BENCHMARK(BM_PrepareCandidateRows)->Unit(benchmark::kMillisecond);

}  // namespace
