#include "piping/connect/connect_pipes.h"

#include <cmath>
#include <numbers>

#include "piping/connect/bend_geometry.h"
#include "piping/connect/joint_check.h"
#include "piping/partdb/guide_store_scope.h"
#include "piping/partdb/kvz_xdata.h"
#include "piping/partdb/part_insert.h"
#include "piping/partdb/route_items.h"
#include "platform/afx/afx.h"
#include "shared/controls/message_box_res.h"
#include "shared/rb/rb_chain.h"
#include "shared/rb/rb_container.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

namespace {

// Prompts and messages of the module's resources.
constexpr UINT kPromptFirstPart = 468;
constexpr UINT kPromptSecondPart = 469;
constexpr UINT kPartsUnusable = 470;
constexpr UINT kCaption = 471;
constexpr UINT kCaptionNoFitting = 389;
constexpr UINT kJointMismatch = 388;
constexpr UINT kPartCode = 386;  // takes the part operation's code
constexpr UINT kNoBend = 149;

// Pieces this short (millimetres) or shorter are left out.
constexpr double kShortestPiece = 0.001;

// The parameters the fitting and the straight pieces take over.
constexpr const char* kCarriedParameters[] = {"A", "B", "d"};

// A connection end of a placed part in drawing coordinates.
struct placedEnd {
  GcGePoint2d point;
  GcGeVector2d vector;
};

bool placedConnection(const partInsert& part, const GcGeMatrix2d& transform, char letter,
                      placedEnd& end) {
  const partConnection* connection = part.findConnection(letter);
  if (!connection)
    return false;
  end.point = connection->getPoint();
  end.point.transformBy(transform);
  end.vector = connection->getVector();
  end.vector.transformBy(transform);
  end.vector.normalize();
  return true;
}

bool placedConnection(const partInsert& part, char letter, placedEnd& end) {
  GcGeMatrix2d transform;
  part.getTransform(transform);
  return placedConnection(part, transform, letter, end);
}

// 'B' when the pick is at least as near to B as to A.
char pickedEnd(const GcGePoint2d& pick, const placedEnd& a, const placedEnd& b) {
  return pick.distanceTo(b.point) <= pick.distanceTo(a.point) ? 'B' : 'A';
}

void carryParameters(partInsert& from, partInsert& to) {
  for (const char* key : kCarriedParameters) {
    const partParameter* source = from.findProperty(key);
    partParameter* target = to.findProperty(key);
    if (source && target)
      target->copyValue(source->getValue());
  }
}

CString resourceString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

// One pair of picks: the builder run it started, finished once.
class pairRun {
 public:
  explicit pairRun(const Export2D* table)
      : table_(table), owner_(export2d::getMainWindow(table)) {}
  ~pairRun() { cancel(); }
  pairRun(const pairRun&) = delete;
  pairRun& operator=(const pairRun&) = delete;

  void start() {
    export2d::DXF_HEADER_BIN(table_);
    started_ = true;
  }
  // Drops what was queued and puts the picked entities back.
  void cancel() {
    if (started_)
      export2d::DXF_EOF_BIN(table_, -1);
    started_ = false;
  }
  void commit() {
    if (started_)
      export2d::DXF_EOF_BIN(table_, 1);
    started_ = false;
  }

  void tell(UINT text, UINT caption = kCaption) const {
    messageBoxRes(owner_, text, MB_OK | MB_ICONINFORMATION, caption);
  }
  void tellCode(int code) const {
    CString text;
    text.Format(resourceText(MAKEINTRESOURCEA(kPartCode)).GetString(), code);
    messageBoxRes(owner_, text.GetString(), MB_OK | MB_ICONINFORMATION,
                  MAKEINTRESOURCEA(kCaption));
  }
  // The failures that put the entities back before telling, and those that
  // tell first.
  bool cancelThenTell(UINT text) {
    cancel();
    tell(text);
    return false;
  }
  bool tellThenCancel(UINT text, UINT caption = kCaption) {
    tell(text, caption);
    cancel();
    return false;
  }
  bool tellCodeThenCancel(int code) {
    tellCode(code);
    cancel();
    return false;
  }

  HWND owner() const { return owner_; }

 private:
  const Export2D* table_;
  HWND owner_;
  bool started_ = false;
};

void ucsToWcs(const Export2D* table, double point[3]) {
  if (table && table->UcsToWcs)
    table->UcsToWcs(point, 0);
}

// The free end of the fitting placed at the first part, in drawing
// coordinates; false without its two connections.
bool placeFirstFitting(partInsert& fitting, const placedEnd& picked, char attached, char free,
                       placedEnd& attachedEnd, placedEnd& freeEnd) {
  fitting.attachAt(picked.point, picked.vector, attached);
  GcGeMatrix2d transform;
  fitting.getTransform(transform);
  return placedConnection(fitting, transform, attached, attachedEnd) &&
         placedConnection(fitting, transform, free, freeEnd);
}

// A straight piece of the part's family: placed by its connection
// `attached` at the point with the direction, its length in millimetres.
int insertPiece(const Export2D* table, const char* pipeId, int variant, const entProps& props,
                char attached, const GcGePoint2d& point, const GcGeVector2d& direction,
                double length, partInsert& fitting, bool& noLength) {
  partInsert piece;
  piece.loadFromDatabase(pipeId, variant, table);
  piece.setEntityProps(props);
  piece.selectConnection(attached);
  piece.setPosition(point);
  piece.setDirection(direction);
  partParameter* lengthParameter = piece.lengthProperty();
  if (!lengthParameter) {
    noLength = true;
    return kPartOk;
  }
  CString text;
  text.Format("%.5f", length);
  lengthParameter->setValue(text.GetString());
  carryParameters(fitting, piece);
  int status = piece.generateGeometry(table, nullptr);
  return status != kPartOk ? status : piece.insertToDrawing(table, 0);
}

// One pair: false when the command ends.
bool connectPair(const Export2D* table) {
  // 1, 2: the units and the two picks; the picked parts leave the drawing.
  double units = export2d::getDrawingUnits(table);
  double pick1[3] = {}, pick2[3] = {};
  CString firstPrompt = resourceString(kPromptFirstPart);
  CString secondPrompt = resourceString(kPromptSecondPart);
  if (export2d::selectEntities(table, firstPrompt.GetString(), 1, 0, pick1) != RTNORM ||
      export2d::selectEntities(table, secondPrompt.GetString(), 1, 2, pick2) != RTNORM ||
      export2d::selectEntities(table, nullptr, 0, 4, nullptr) != RTNORM)
    return false;
  ucsToWcs(table, pick1);
  ucsToWcs(table, pick2);
  const GcGePoint2d p1(pick1[0], pick1[1]), p2(pick2[0], pick2[1]);

  // 3, 4: the two parts of the selection buffer.
  pairRun run(table);
  run.start();
  T_rb_container entity1, entity2;
  entity1.attach(rbCopy(export2d::alt_entnext(table, 1)));
  entity2.attach(rbCopy(export2d::alt_entnext(table, 0)));
  bool third = export2d::alt_entnext(table, 0) != nullptr;
  partInsert part1, part2;
  if (entity1.empty() || entity2.empty() || third ||
      part1.loadFromEntity(entity1.head(), table) != kPartOk ||
      part2.loadFromEntity(entity2.head(), table) != kPartOk)
    return run.cancelThenTell(kPartsUnusable);
  bool secondIsPipe = isPartOfType(entity2.head(), 0, kKvzTypePipePiece);

  // 5, 6: their ends in the drawing, and the picked ones.
  placedEnd a1, b1, a2, b2;
  if (!placedConnection(part1, 'A', a1) || !placedConnection(part1, 'B', b1) ||
      !placedConnection(part2, 'A', a2) || !placedConnection(part2, 'B', b2))
    return run.cancelThenTell(kPartsUnusable);
  char k1 = pickedEnd(p1, a1, b1), k2 = pickedEnd(p2, a2, b2);
  const placedEnd& end1 = k1 == 'B' ? b1 : a1;
  const placedEnd& end2 = k2 == 'B' ? b2 : a2;

  // 7: the joint parameters of the first part's picked connection.
  const connectionParameterArray& joint = part1.findConnection(k1)->getParameters();
  if (!jointParametersMatch(joint, part1, part2))
    return run.tellThenCancel(kJointMismatch);

  // 8 to 12: the fitting, configured by the user.
  const char* fittingId = bendFittingItem(joint.length(), part1.getItemId());
  if (!fittingId)
    return run.tellThenCancel(kPartsUnusable, kCaptionNoFitting);
  partInsert fitting;
  if (int status = fitting.loadFromDatabase(fittingId, 0, table); status != kPartOk)
    return run.tellCodeThenCancel(status);
  carryParameters(part1, fitting);
  const char attached = k1 == 'A' ? 'B' : 'A', free = k1;
  if (int status = fitting.selectConnection(attached); status != kPartOk)
    return run.tellCodeThenCancel(status);
  if (int status = fitting.configureInDialog(run.owner(), table); status != kPartOk) {
    if (status == kPartCancelled) {
      run.cancel();
      return false;
    }
    return run.tellCodeThenCancel(status);
  }

  // 13, 14: the first fitting at the first part; its free end's ray must
  // meet the second part's axis, mirrored if need be.
  placedEnd attachedEnd, freeEnd;
  if (!placeFirstFitting(fitting, end1, attached, free, attachedEnd, freeEnd))
    return run.cancelThenTell(kNoBend);
  GcGePoint2d meeting;
  if (!rayMeetsAxis(freeEnd.point, freeEnd.vector, end2.point, end2.vector, meeting)) {
    fitting.setMirrored(true);
    if (!placeFirstFitting(fitting, end1, attached, free, attachedEnd, freeEnd) ||
        !rayMeetsAxis(freeEnd.point, freeEnd.vector, end2.point, end2.vector, meeting))
      return run.cancelThenTell(kNoBend);
  }

  // 15 to 23: the bend.
  if (!fitting.findProperty("r") || !fitting.angleProperty())
    return run.cancelThenTell(kNoBend);
  bendInput bend;
  if (!fittingBendRadius(attachedEnd.point, attachedEnd.vector, freeEnd.point, freeEnd.vector,
                         bend.radius))
    return run.cancelThenTell(kNoBend);
  bend.freePoint = freeEnd.point;
  bend.freeVector = freeEnd.vector;
  bend.meeting = meeting;
  bend.axisPoint = end2.point;
  bend.axisVector = end2.vector;
  bend.pointA = a2.point;
  bend.pointB = b2.point;
  bend.vectorA = a2.vector;
  bend.vectorB = b2.vector;
  bend.secondIsPipe = secondIsPipe;
  bend.unitsPerMetre = units;
  bendLayout layout;
  if (!layOutBend(bend, layout))
    return run.cancelThenTell(kNoBend);

  // 24: the first part again (and the second unless a pipe replaces it),
  // and the first fitting where it is.
  if (export2d::alt_entmake_bin(table, entity1.head()) != RTNORM ||
      (!secondIsPipe && export2d::alt_entmake_bin(table, entity2.head()) != RTNORM))
    return run.cancelThenTell(kNoBend);
  entProps props;
  part1.getEntityProps(props);
  fitting.setEntityProps(props);
  if (int status = fitting.insertToDrawing(table, 1); status != kPartOk)
    return run.tellCodeThenCancel(status);

  // 25: the second fitting, turned by the arc's sweep, the way round whose
  // free end lands on the second part.
  CString angle;
  angle.Format("%.2f", layout.sweep * 180.0 / std::numbers::pi);
  fitting.angleProperty()->setValue(angle.GetString());
  if (int status = fitting.generateGeometry(table, nullptr); status != kPartOk)
    return run.tellCodeThenCancel(status);
  placedEnd landed0, landed1;
  GcGeVector2d rayDirection = freeEnd.vector;
  fitting.attachAt(layout.start, rayDirection, attached);
  placedConnection(fitting, free, landed0);
  fitting.setMirrored(!fitting.isMirrored());
  fitting.attachAt(layout.start, rayDirection, attached);
  placedConnection(fitting, free, landed1);
  if (layout.end.distanceTo(landed0.point) < layout.end.distanceTo(landed1.point)) {
    fitting.setMirrored(!fitting.isMirrored());
    fitting.attachAt(layout.start, rayDirection, attached);
  }
  if (int status = fitting.insertToDrawing(table, 1); status != kPartOk)
    return run.tellCodeThenCancel(status);

  // 26: the straight pieces of the first part's family.
  std::string pipeId = findStraightPipeId(part1.getItemId(), table);
  double pieceUnits = export2d::getDrawingUnits(table);
  if (pieceUnits <= 0.0)
    return run.cancelThenTell(kNoBend);
  struct pieceSpec {
    GcGePoint2d point;
    GcGeVector2d direction;
    double length;
  } pieces[] = {
      {freeEnd.point, -rayDirection, layout.start.distanceTo(freeEnd.point) * 1000.0 / pieceUnits},
      {layout.end, layout.pieceVector,
       layout.end.distanceTo(layout.remainingEnd) * 1000.0 / pieceUnits}};
  for (const pieceSpec& spec : pieces) {
    if (spec.length <= kShortestPiece)
      continue;
    bool noLength = false;
    int status = insertPiece(table, pipeId.c_str(), part1.getVariant(), props, attached,
                             spec.point, spec.direction, spec.length, fitting, noLength);
    if (noLength)
      return run.cancelThenTell(kNoBend);
    if (status != kPartOk)
      return run.tellCodeThenCancel(status);
  }

  // 27.
  run.commit();
  return true;
}

}  // namespace

int connectPipesWithBend(const Export2D* table) {
  guideStoreScope generator(kConnectPipes2Store);
  while (connectPair(table)) {
  }
  return -1;
}
