#include "bubble/measure.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "app/command_entry.h"
#include "app/host_caption.h"
#include "bubble/bubble_entities.h"
#include "bubble/bubble_strings.h"
#include "bubble/load_data_dlg.h"
#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeVector2d.h"
#include "table/result_codes.h"
#include "shared/controls/message_dlg.h"
#include "shared/geometry/contours.h"
#include "shared/ltent/lt_hatch.h"
#include "table/export2d_calls.h"

namespace {

// Prompts.
constexpr unsigned kFirstPoint = 110;
constexpr unsigned kNextPoint = 111;
constexpr unsigned kNextPointOrEnd = 179;
constexpr unsigned kAreaFirstPoint = 580;
constexpr unsigned kInsidePoint = 551;
constexpr unsigned kArcFirst = 552;
constexpr unsigned kArcSecond = 553;
constexpr unsigned kArcThird = 554;
constexpr unsigned kBlockReference = 555;
// Labels of the results and of the block-name row. The label of an area in
// square metres has an id of its own: 587 is the insulation's prompt.
constexpr unsigned kLength = 577;
constexpr unsigned kLengthMetres = 588;
constexpr unsigned kArea = 578;
constexpr unsigned kAreaSquareMetres = 2587;
constexpr unsigned kBlockName = 572;

constexpr int kDefaultPrecision = 3;

bool askPoint(const Export2D* table, const double* base, unsigned prompt, GcGePoint2d& out, double user[3]) {
  const CString text = bubbleStrings::load(prompt);
  if (export2d::getPoint(table, base, text.GetString(), user) != RTNORM) return false;
  out.set(user[0], user[1]);
  return true;
}

int precisionOf(const Export2D* table) {
  const resbuf_16* value = table && table->GetVarRb ? table->GetVarRb("LUPREC", RTSHORT) : nullptr;
  return value && value->restype == RTSHORT ? value->resval.rint : kDefaultPrecision;
}

CString fixed(double value, int precision) {
  CString text;
  text.Format("%.*f", precision, value);
  return text;
}

}  // namespace

CString formatCNumber(double value) {
  char text[64];
  auto result = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::general, 16);
  *result.ptr = '\0';
  return text;
}

bool measureLength(const Export2D* table, double& length) {
  double user[3];
  GcGePoint2d previous, next;
  if (!askPoint(table, nullptr, kFirstPoint, previous, user)) return false;
  double base[3] = {user[0], user[1], user[2]};
  if (!askPoint(table, base, kNextPoint, next, user)) return false;
  double sum = previous.distanceTo(next);
  for (;;) {
    previous = next;
    base[0] = user[0], base[1] = user[1], base[2] = user[2];
    if (!askPoint(table, base, kNextPointOrEnd, next, user)) break;
    sum += previous.distanceTo(next);
  }
  length = sum;
  return true;
}

bool measurePointsArea(const Export2D* table, double& area) {
  double user[3], base[3];
  GcGePoint2d p;
  GcGePoint2dArray points;
  if (!askPoint(table, nullptr, kAreaFirstPoint, p, user)) return false;
  points.append(p);
  for (unsigned prompt : {kNextPoint, kNextPoint}) {
    base[0] = user[0], base[1] = user[1], base[2] = user[2];
    if (!askPoint(table, base, prompt, p, user)) return false;
    points.append(p);
  }
  for (;;) {
    base[0] = user[0], base[1] = user[1], base[2] = user[2];
    if (!askPoint(table, base, kNextPointOrEnd, p, user)) break;
    points.append(p);
  }
  area = getPointsArea(points);
  return true;
}

bool measureArcLength(const Export2D* table, double& length) {
  double user[3];
  GcGePoint2d a, b, c;
  if (!askPoint(table, nullptr, kArcFirst, a, user)) return false;
  do {
    if (!askPoint(table, nullptr, kArcSecond, b, user)) return false;
  } while (b.isEqualTo(a));
  for (;;) {
    if (!askPoint(table, nullptr, kArcThird, c, user)) return false;
    if (c.isEqualTo(a) || c.isEqualTo(b)) continue;
    if ((b - a).isParallelTo(c - a)) continue;
    break;
  }
  GcGeCircArc2d arc(a, b, c);
  length = arc.length();
  return true;
}

bool measureHatchArea(const Export2D* table, double& area) {
  double user[3];
  GcGePoint2d at;
  if (!askPoint(table, nullptr, kInsidePoint, at, user)) return false;
  // A point first, so that the last entity is known even when no hatch
  // can be made; then a solid hatch picked at the point.
  const CString x = formatCNumber(user[0]), y = formatCNumber(user[1]);
  const CString command = "_POINT\n" + x + "," + y + "\n_-HATCH\n_P\n_S\n" + x + "," + y + "\n\n";
  export2d::execCommand(table, command.GetString());
  if (export2d::selectEntities(table, "", 4, 3) != RTNORM) return false;
  const resbuf_16* last = export2d::alt_entnext(table, 1);
  if (!last || !bubbleEntities::isType(last, "HATCH")) {
    export2d::execCommand(table, "_ERASE\n_L\n\n");
    return false;
  }
  std::unique_ptr<ltEnt2D> hatch(ltEnt2D::createBasic(last));
  export2d::execCommand(table, "_ERASE\n_L\n\n_ERASE\n_L\n\n");
  if (!hatch || hatch->kind() != kLtHatch) return false;
  return static_cast<ltHatch2D&>(*hatch).area(area);
}

bool readBlockData(const Export2D* table, CStringArray& names, CStringArray& values) {
  const CString prompt = bubbleStrings::load(kBlockReference);
  if (export2d::selectEntities(table, prompt.GetString(), 1, 0) != RTNORM) return false;
  if (export2d::selectEntities(table, "", 0, 3) != RTNORM) return false;
  const resbuf_16* list = export2d::alt_entnext(table, 1);
  if (!list || !bubbleEntities::isType(list, "INSERT")) return false;
  bubbleLoadDataDlg dialog(CWnd::FromHandle(export2d::getMainWindow(table)));
  const char* block = bubbleEntities::text(list, 2);
  dialog.names.Add(bubbleStrings::load(kBlockName));
  dialog.values.Add(block ? block : "");
  for (list = export2d::alt_entnext(table, 0); list; list = export2d::alt_entnext(table, 0)) {
    if (!bubbleEntities::isType(list, "ATTRIB")) continue;
    const char* tag = bubbleEntities::text(list, 2);
    const char* value = bubbleEntities::text(list, 1);
    dialog.names.Add(tag ? tag : "");
    dialog.values.Add(value ? value : "");
  }
  if (dialog.DoModal() == IDOK) {
    names.Append(dialog.names);
    values.Append(dialog.values);
  }
  return true;
}

VLTOOLS_COMMAND(MEASURE_LENGTH) {
  commandEntry entry(argc, argv);
  const Export2D* table = entry.table();
  double length = 0;
  if (!measureLength(table, length)) return 0;
  const int units = export2d::getDrawingUnits(table);
  const int p = precisionOf(table);
  messageDlg result(CWnd::FromHandle(export2d::getMainWindow(table)));
  result.setCaption(hostCaption(table));
  result.setPair(0, bubbleStrings::load(kLength), fixed(length, p));
  result.setPair(1, bubbleStrings::load(kLengthMetres), fixed(length / units, p));
  result.DoModal();
  return 0;
}

VLTOOLS_COMMAND(MEASURE_AREA) {
  commandEntry entry(argc, argv);
  const Export2D* table = entry.table();
  double area = 0;
  if (!measureHatchArea(table, area)) return 0;
  const double units = export2d::getDrawingUnits(table);
  const int p = precisionOf(table);
  messageDlg result(CWnd::FromHandle(export2d::getMainWindow(table)));
  result.setCaption(hostCaption(table));
  result.setPair(0, bubbleStrings::load(kArea), fixed(area, p));
  result.setPair(1, bubbleStrings::load(kAreaSquareMetres), fixed(area / (units * units), p));
  result.DoModal();
  return 0;
}

int list_area_length(double area, double length) {
  commandEntry entry(0, nullptr);
  const Export2D* table = entry.table();
  if (!table) return -1;
  double units = export2d::getDrawingUnits(table);
  if (units == 0) units = 1;
  const int p = precisionOf(table);
  messageDlg2 result(CWnd::FromHandle(export2d::getMainWindow(table)));
  result.setCaption(hostCaption(table));
  result.setPair(0, bubbleStrings::load(kArea), fixed(area, p));
  result.setPair(1, bubbleStrings::load(kAreaSquareMetres), fixed(area / (units * units), p));
  result.setPair(2, bubbleStrings::load(kLength), fixed(length, p));
  result.setPair(3, bubbleStrings::load(kLengthMetres), fixed(length / units, p));
  result.DoModal();
  return 0;
}
