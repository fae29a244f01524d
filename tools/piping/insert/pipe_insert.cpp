#include "piping/insert/pipe_insert.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/host_caption.h"
#include "app/ucs_matrices.h"
#include "piping/partdb/part_insert.h"
#include "piping/partdb/route_items.h"
#include "platform/afx/afx.h"
#include "shared/controls/message_box_res.h"
#include "shared/geometry/tol_scope.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

namespace {

enum : UINT {
  kPromptEnd = 111,
  kPieceNotLoaded = 146,
  kParametersDiffer = 388,
  kNegativeLength = 391,
  kNoPipeItem = 470,
  kNoLengthParameter = 634,
};

// The letters looked at on the picked part, in the order that wins a tie.
constexpr char kPartLetters[] = "AaBbCc";
// The plumbing socket a pipe goes into at a part's end B, in millimetres.
constexpr double kSocketDepth = 60.0;

CString resourceString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

GcGePoint2d pointOf(const double p[3]) { return GcGePoint2d(p[0], p[1]); }

class pipeInsertRun {
 public:
  explicit pipeInsertRun(const Export2D* table)
      : table_(table), owner_(export2d::getMainWindow(table)), caption_(hostCaption(table)) {}

  int run();

 private:
  int fail(UINT text, UINT icon = MB_ICONERROR) {
    messageBoxRes(owner_, MAKEINTRESOURCEA(text), MB_OK | icon, caption_);
    return -2;
  }
  // Loads the pipe item of the picked part's family into pipe_; 0 or the
  // failure's result.
  int loadPipe();
  // The nearest connection of the part to the pick; false without one.
  bool chooseConnection(const GcGePoint2d& pick);
  // The part's values of the chosen connection into the pipe's connection
  // of the letter; false when they do not fit.
  bool takeOverParameters(char letter);

  const Export2D* table_;
  HWND owner_;
  const char* caption_;
  partInsert part_, pipe_;
  char chosen_ = 0;
  GcGePoint2d point_;
  GcGeVector2d direction_;
};

int pipeInsertRun::run() {
  updateUcsMatrices(table_);
  const int units = export2d::getDrawingUnits(table_);
  const double u = units > 0 ? units : 1;
  geTolScope tolerances(u);

  double picked[3] = {0, 0, 0};
  if (export2d::selectEntities(table_, "", 1, 0, picked) != RTNORM ||
      export2d::selectEntities(table_, nullptr, 0, 3) != RTNORM)
    return -3;
  GcGePoint2d pick = pointOf(picked);
  pick.transformBy(ucsToWcsMatrix());

  const resbuf_16* chain = export2d::alt_entnext(table_, 1);
  if (!chain || export2d::alt_entnext(table_, 0) || part_.loadFromEntity(chain, table_) != 0 ||
      !part_.getItemId() || !*part_.getItemId())
    return fail(kNoPipeItem);
  if (int result = loadPipe(); result != 0)
    return result;
  if (!chooseConnection(pick))
    return fail(kNoPipeItem);

  GcGePoint2d base = point_;
  base.transformBy(wcsToUcsMatrix());
  const double basePoint[3] = {base.x, base.y, 0.0};
  double end[3] = {0, 0, 0};
  CString prompt = resourceString(kPromptEnd);
  if (export2d::getPoint(table_, basePoint, prompt.GetString(), end) != RTNORM)
    return -2;
  GcGePoint2d endPoint = pointOf(end);
  endPoint.transformBy(ucsToWcsMatrix());

  const char profession = part_.getItemId()[0];
  const double length = insertedPipeLength(point_, direction_, endPoint, u, profession, chosen_);
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", length);
  // A pipe of no length (or less) cannot be made: the picked end lies
  // within the socket or at the connection itself.
  if (!(std::strtod(text, nullptr) > 0.0))
    return fail(kNegativeLength);
  pipe_.getLengthParameter()->setValue(text);

  const char* candidates = chosen_ == 'A' || chosen_ == 'a' ? "BbCc" : "Aa";
  char letter = 0;
  for (const char* c = candidates; *c && !letter; ++c)
    if (pipe_.findConnection(*c))
      letter = *c;
  if (!letter)
    return -2;
  if (!takeOverParameters(letter))
    return fail(kParametersDiffer);

  pipe_.selectConnection(letter);
  entProps partProps, pipeProps;
  part_.getEntityProps(partProps);
  pipe_.getEntityProps(pipeProps);
  const std::string layer = partProps.layer ? partProps.layer : "0";
  pipeProps.layer = layer.c_str();
  pipe_.setEntityProps(pipeProps);

  if (pipe_.editInDialog(owner_, table_) == 0) {
    export2d::DXF_HEADER_BIN(table_);
    pipe_.setMirrored(false);
    pipe_.placeAtConnection(point_, direction_, letter);
    pipe_.insertToDrawing(table_, 1);
    export2d::DXF_EOF_BIN(table_, 1);
  }
  return 0;
}

int pipeInsertRun::loadPipe() {
  const std::string id = findRouteItemId(part_.getItemId(), table_);
  kvzDatabase::Database* database =
      table_ && table_->GetDatabase ? table_->GetDatabase(part_.getItemId()[0]) : nullptr;
  if (id.empty() || !database)
    return fail(kNoPipeItem);
  pipe_.loadFromDatabase(id.c_str(), 0, table_);
  unsigned numericId = 0, status = 0;
  kvzDatabase::vlString textId;
  if (database->GetIndexIDI(numericId) != kvzDatabase::Database::eOk ||
      database->GetIndexStatus(status) != kvzDatabase::Database::eOk ||
      database->GetIndexID(textId) != kvzDatabase::Database::eOk || int(status) < 0)
    return fail(kNoPipeItem);
  if (pipe_.loadFromDatabase(textId.c_str(), 0, table_) != 0)
    return fail(kPieceNotLoaded);
  partParameter* length = pipe_.getLengthParameter();
  if (!length)
    return fail(kNoLengthParameter, MB_ICONINFORMATION);
  length->setFlags(partParameter::kFromDatabase);
  return 0;
}

bool pipeInsertRun::chooseConnection(const GcGePoint2d& pick) {
  GcGeMatrix2d transform;
  part_.getTransform(transform);
  double nearest = 0.0;
  for (const char* c = kPartLetters; *c; ++c) {
    const partConnection* connection = part_.findConnection(*c);
    if (!connection)
      continue;
    GcGePoint2d point = connection->getPoint();
    point.transformBy(transform);
    const double distance = point.distanceTo(pick);
    if (chosen_ && !(distance < nearest))
      continue;
    chosen_ = *c;
    nearest = distance;
    point_ = point;
    direction_ = connection->getDirection();
    direction_.transformBy(transform);
  }
  return chosen_ != 0;
}

bool pipeInsertRun::takeOverParameters(char letter) {
  const partConnection* from = part_.findConnection(chosen_);
  const partConnection* to = pipe_.findConnection(letter);
  if (!from || !to || from->getSegmentCount() != to->getSegmentCount())
    return false;
  for (int i = 0; i < from->getSegmentCount(); ++i) {
    const char* key = to->getSegments()[i].getName();
    partParameter* target = key ? pipe_.findParameter(key) : nullptr;
    const connectionParameter& source = from->getSegments()[i];
    const partParameter* own = source.getName() ? part_.findParameter(source.getName()) : nullptr;
    const char* value = own ? own->getValue() : source.getValue();
    if (!target || !value)
      return false;
    target->copyValue(value);
  }
  return true;
}

}  // namespace

double insertedPipeLength(const GcGePoint2d& connection, const GcGeVector2d& direction,
                          const GcGePoint2d& picked, double unitsPerMetre, char profession,
                          char letter) {
  const double squared = direction.dotProduct(direction);
  const GcGeVector2d offset = picked - connection;
  const double along = squared > 0.0 ? std::fabs(offset.dotProduct(direction)) / std::sqrt(squared) : 0.0;
  double length = along * 1000.0 / (unitsPerMetre > 0.0 ? unitsPerMetre : 1.0);
  if (profession == 'Z' && (letter == 'B' || letter == 'b'))
    length -= kSocketDepth;
  return length;
}

int pipeInsertCommand(const Export2D* table) {
  pipeInsertRun run(table);
  return run.run();
}
