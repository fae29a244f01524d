// The automatic fill of the panels page: panel rows laid into every free
// strip of the current frame, the strip beyond the last row first, then
// the space rows from the last to the first. With a chosen panel its rows
// follow each other; with automatic panels every distinct width of the
// active action is tried at each millimetre and the row that matches most
// of the action's panels is kept, and may slide forward in quarter
// millimetres to fit them closer. A gap in front of a row becomes a space
// row. The wait window's messages are let through at every step on this
// thread; what was placed before a stop, a cancel or an error stays.
#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <optional>

#include "ceiling/dialogs/auto_refill_dlg.h"
#include "ceiling/dialogs/ceiling_dlg.h"
#include "ceiling/dialogs/panels_tab.h"
#include "shared/controls/message_box_res.h"
#include "shared/controls/pump_messages.h"
#include "shared/controls/wait_dlg.h"

namespace {

// Strings of the resource module.
enum : UINT { kFillFailed = 4227, kWaitText = 4276, kWaitTitle = 4277, kPanelRowFailed = 287, kNoPanelFits = 315 };

constexpr const char* kAutomaticPanel = "AUTOMATIC_PANEL_IN_LIBRARY";
constexpr double kQuarterStep = 0.25;
constexpr std::time_t kRefreshSeconds = 10;

bool isStopCode(int code) { return code == 20 || code == 21; }
bool layoutCodeAllowed(int code) { return code == 0 || isStopCode(code); }

GcGeVector2d millimetreStep(const GcGeVector2d& direction, double unitsPerMm) {
  return direction.normal() * unitsPerMm;
}

void report(HWND owner, UINT first, const CString& second) {
  CString text;
  text.LoadString(first);
  text += "\n";
  text += second;
  messageBoxRes(owner, text.GetString(), MB_OK | MB_ICONERROR);
}

}  // namespace

panelRefillAnswer ceilingPanelsTab::askRefill(double width, double length, double thickness) {
  panelRefillAnswer answer;
  ceilingAutoRefillDlg dialog(data_, width, length, thickness, owner());
  if (dialog.DoModal() != IDOK)
    return answer;
  answer.libraryPanel = dialog.selectedPanel();
  if (!answer.libraryPanel)
    answer.newPanel = dialog.newPanel(answer.name, answer.thickness);
  return answer;
}

void ceilingPanelsTab::autoFill() {
  OnApply();
  if (!data_.activePanelAction) {
    report(m_hWnd, kFillFailed, panelPlaceErrorText(2).c_str());
    return;
  }
  std::optional<panelChoice> chosen;
  const int source = panelSource();
  if (source == kSourceLibrary || source == kSourceOwnSize)
    chosen = chosenPanel();

  waitDlg wait(owner() ? static_cast<CWnd*>(owner()) : GetParent());
  wait.show(MAKEINTRESOURCEA(kWaitTitle), MAKEINTRESOURCEA(kWaitText), true);
  wait.setProgress(0, 1);

  std::vector<ceilingPosItem*> rows;
  std::vector<double> widths;
  std::vector<GcGePoint2d> starts;
  std::vector<GcGeVector2d> steps;
  collectFillSpaces(rows, widths, starts, steps);
  double total = 0;
  for (double width : widths)
    total += width;
  double accumulated = 0;
  int layoutCode = 0, placementCode = 0, rowsPlaced = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!fillSpace(rows[i], starts[i], steps[i], accumulated, total, widths[i], layoutCode, placementCode, wait,
                   chosen ? &*chosen : nullptr, rowsPlaced))
      break;
    accumulated += widths[i];
    if (wait.wasCancelled())
      break;
  }

  if (!layoutCodeAllowed(layoutCode))
    report(m_hWnd, kFillFailed, positionErrorText(layoutCode).c_str());
  if (placementCode != 0)
    report(m_hWnd, kFillFailed, panelPlaceErrorText(placementCode).c_str());
  if (placementCode == 0 && layoutCodeAllowed(layoutCode) && rowsPlaced == 0) {
    CString second;
    second.LoadString(kNoPanelFits);
    report(m_hWnd, kPanelRowFailed, second);
  }
  wait.close();
  refreshTab(true, false, false);
}

void ceilingPanelsTab::collectFillSpaces(std::vector<ceilingPosItem*>& rows, std::vector<double>& widths,
                                         std::vector<GcGePoint2d>& starts,
                                         std::vector<GcGeVector2d>& steps) const {
  const double unitsPerMm = data_.unitsPerMm > 0 ? data_.unitsPerMm : 1;
  ceilingPosItem* predecessor = nullptr;
  GcGePoint2d point;
  GcGeVector2d direction;
  data_.rowInsertPoint(nullptr, predecessor, point, direction);

  // Beyond the last row: to 1 mm past the farthest corner of the boundary
  // box along the row direction.
  const GcGeVector2d unit = direction.normal();
  const ceilingBox box = data_.boundaryExtents(true);
  double farthest = 0;
  const GcGePoint2d corners[] = {box.minimum, {box.maximum.x, box.minimum.y}, box.maximum,
                                 {box.minimum.x, box.maximum.y}};
  for (const GcGePoint2d& corner : corners)
    farthest = std::max(farthest, (corner - point).dotProduct(unit));
  rows.push_back(nullptr);
  widths.push_back(farthest / unitsPerMm + 1);
  starts.push_back(point);
  steps.push_back(millimetreStep(direction, unitsPerMm));

  for (ceilingPosItem* row = predecessor; row; row = row->prevPos()) {
    if (row->kind != posSpace)
      continue;
    GcGePoint2d base;
    GcGeVector2d across;
    row->getFrame(base, across);
    rows.push_back(row);
    widths.push_back(row->width());
    starts.push_back(base);
    steps.push_back(millimetreStep(across, unitsPerMm));
  }
}

bool ceilingPanelsTab::fillSpace(ceilingPosItem* row, const GcGePoint2d& start, const GcGeVector2d& stepIn,
                                 double accumulated, double total, double stripWidth, int& layoutCode,
                                 int& placementCode, waitDlg& wait, const panelChoice* chosen,
                                 int& rowsPlaced) {
  const double unitsPerMm = data_.unitsPerMm > 0 ? data_.unitsPerMm : 1;
  double a = accumulated;
  const double end = accumulated + stripWidth;
  auto result = [&] { return layoutCodeAllowed(layoutCode) && placementCode == 0; };

  std::vector<double> tried;
  if (!chosen) {
    if (auto* action = dynamic_cast<panelsTypeItem*>(data_.activePanelAction))
      action->appendDistinctWidths(tried);
    tried.erase(std::remove_if(tried.begin(), tried.end(), [](double w) { return !(w > 0); }), tried.end());
    std::sort(tried.begin(), tried.end(), [](double x, double y) { return x > y; });
    if (tried.empty())
      return true;
  }

  GcGePoint2d current = start, lastEnd = start;
  ceilingPosItem* target = row;
  unsigned number = 0;
  if (!numberBoxValue(number))
    return true;
  GcGeVector2d step = millimetreStep(stepIn, unitsPerMm);
  std::time_t clock = std::time(nullptr);
  bool stop = false, refreshPending = false;

  while (a <= end && !wait.wasCancelled()) {
    wait.setProgress(int(a), int(total));
    pumpMessages();

    std::unique_ptr<pendingPanelRow> placed;
    if (chosen) {
      auto holder = std::make_unique<pendingPanelRow>();
      if (holder->prepare(nullptr, current, step, 0, data_, number, layoutCode, placementCode, chosen)) {
        placed = std::move(holder);
      } else if (layoutCode == 24) {
        layoutCode = 0;
      } else if (isStopCode(layoutCode)) {
        stop = true;
      } else {
        return result();
      }
    } else {
      std::unique_ptr<pendingPanelRow> best;
      for (double width : tried) {
        if (!(width + a - 1 < end))
          continue;
        auto holder = std::make_unique<pendingPanelRow>();
        int code = 0, matching = 0;
        const bool ok = holder->prepare(nullptr, current, step, width, data_, number, code, matching, nullptr);
        if (ok && holder->matchedPanels > 0 && (!best || holder->matchedPanels > best->matchedPanels))
          best = std::move(holder);
        else if (!ok && isStopCode(code))
          stop = true;
      }
      if (best && (data_.settingsBits & ceilingData::kPanelsTrimMask) != 0) {
        // Slide the row forward while its panels come closer to the
        // action's.
        GcGePoint2d bestPoint = current, trial = current;
        int freeTrials = 0;
        if (!current.isEqualTo(lastEnd)) {
          trial = current - step;
          freeTrials = 4;
        }
        const double width = best->row ? best->row->width() : 0;
        for (;;) {
          trial = trial + step * kQuarterStep;
          auto holder = std::make_unique<pendingPanelRow>();
          int code = 0, matching = 0;
          const bool ok = holder->prepare(nullptr, trial, step, width, data_, number, code, matching, nullptr);
          const bool better =
              ok && holder->matchedPanels >= best->matchedPanels &&
              std::abs(holder->areaBeforeActions - holder->areaAfterActions) <
                  std::abs(best->areaBeforeActions - best->areaAfterActions) - 1;
          if (better) {
            best = std::move(holder);
            bestPoint = trial;
            if (freeTrials > 0)
              --freeTrials;
            continue;
          }
          if (freeTrials > 0) {
            --freeTrials;
            continue;
          }
          break;
        }
        current = bestPoint;
      }
      placed = std::move(best);
    }

    if (placed) {
      // A gap in front of the row becomes a space row.
      if (!current.isEqualTo(lastEnd)) {
        auto space = std::make_unique<ceilingPosItem>();
        GcGePoint2d at = lastEnd;
        const int code = space->laySpace(data_, nullptr, at, step, lastEnd.distanceTo(current) / unitsPerMm);
        if (code != 0) {
          layoutCode = code;
          return result();
        }
        const int placement = data_.placePanelRow(space.get(), target);
        if (placement != 0) {
          placementCode = placement == 5 ? 0 : placement;
          return result();
        }
        ceilingPosItem* laid = space.release();
        ++rowsPlaced;
        if (target)
          target = laid->nextPos();
        GcGeVector2d direction;
        laid->nextStart(current, direction);
        lastEnd = current;
        step = millimetreStep(direction, unitsPerMm);
      }
      // Automatic panels that matched nothing: the user settles each.
      ceilingPosItem* laidRow = placed->row;
      const panelsItem* reference = nullptr;
      for (ceilingPosItem* panel = laidRow ? laidRow->firstChildPos() : nullptr; panel && !reference;
           panel = panel->nextPos())
        if (panel->ownPanel() && panel->ownPanel()->name() != kAutomaticPanel)
          reference = panel->ownPanel();
      if (reference) {
        for (ceilingPosItem* panel = laidRow->firstChildPos(); panel;) {
          ceilingPosItem* next = panel->nextPos();
          panelsItem* own = panel->ownPanel();
          if (own && own->name() == kAutomaticPanel) {
            const panelRefillAnswer answer = askRefill(own->width(), own->length(), reference->thickness());
            int code = -1;
            if (answer.libraryPanel)
              code = panel->assignLibraryPanel(data_, answer.libraryPanel);
            else if (answer.newPanel)
              code = panel->resetPanel(data_, answer.name, answer.thickness);
            if (code != 0)
              panel->unlink(true);
          }
          panel = next;
        }
      }
      if (placed->commit(target, data_, layoutCode, placementCode)) {
        ++rowsPlaced;
        if (target)
          target = laidRow->nextPos();
        GcGeVector2d direction;
        laidRow->nextStart(current, direction);
        lastEnd = current;
        step = millimetreStep(direction, unitsPerMm);
        a += laidRow->width();
        refreshPending = true;
      } else {
        if (placementCode == 4 || placementCode == 5)
          placementCode = 0;
        return result();
      }
    } else {
      // Advance by one millimetre.
      a += 1;
      current = current + step;
      if (!refreshPending) {
        if (stop)
          break;
        continue;
      }
    }

    // The preview at most every ten seconds.
    if (std::time(nullptr) - clock > kRefreshSeconds) {
      refreshTab(true, false, false);
      refreshPending = false;
      clock = std::time(nullptr);
    }
    if (stop)
      break;
  }
  return result();
}
