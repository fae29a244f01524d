#include "piping/connect/pipe_connect.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numbers>

#include "app/host_caption.h"
#include "gcge/GcGeLine2d.h"
#include "piping/partdb/database_item_choice.h"
#include "piping/partdb/guide_store_scope.h"
#include "piping/partdb/kvz_xdata.h"
#include "piping/partdb/route_items.h"
#include "platform/afx/afx.h"
#include "shared/base/decimal_text.h"
#include "shared/controls/message_box_res.h"
#include "shared/geometry/tol_scope.h"
#include "shared/rb/rb_chain.h"
#include "shared/rb/rb_container.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

namespace {

enum : UINT {
  kPieceNotLoaded = 146,
  kTooMany = 152,
  kTooFew = 153,
  kNotEndToEnd = 385,
  kPartCode = 386,
  kNotOnOneLine = 387,
  kParametersDiffer = 388,
  kNoFitting = 389,
  kFittingDoesNotFit = 390,
  kNegativeLength = 391,
  kPromptFirst = 468,
  kPromptSecond = 469,
  kNoPipeItem = 470,
};

constexpr char kStoreName[] = "_PIPE_CONNECT.DAT";
constexpr int kNextPass = 1;  // an angled join succeeded: the next pair

CString resourceString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

// One connection end in drawing coordinates.
struct placedEnd {
  char letter = 0;
  GcGePoint2d point;
  GcGeVector2d direction;
};

bool placedEndOf(const partInsert& part, char letter, placedEnd& end) {
  const partConnection* connection = part.findConnection(letter);
  if (!connection)
    return false;
  GcGeMatrix2d transform;
  part.getTransform(transform);
  end.letter = letter;
  end.point = connection->getPoint();
  end.point.transformBy(transform);
  end.direction = connection->getDirection();
  end.direction.transformBy(transform);
  return true;
}

// The value of a connection's name segment: its own, else that of the
// part's parameter of its key (null without either).
const char* segmentValue(const connectionParameter& segment, partInsert& part) {
  if (segment.getValue())
    return segment.getValue();
  const partParameter* parameter = segment.getName() ? part.findParameter(segment.getName()) : nullptr;
  return parameter ? parameter->getValue() : nullptr;
}

// The length parameter of a pipe in millimetres.
void setLength(partInsert& pipe, double drawingLength, double u) {
  char text[64];
  std::snprintf(text, sizeof text, "%.16g", drawingLength * 1000.0 / u);
  if (partParameter* length = pipe.getLengthParameter())
    length->copyValue(text);
}

bool isPipe(const resbuf_16* chain) {
  return isPartOfType(chain, 0, kKvzTypePipePiece);
}

// One pass: the picked entities, the parts and pipes made of them, and the
// builder run that every failure cancels.
class connectPass {
 public:
  explicit connectPass(const Export2D* table)
      : table_(table), owner_(export2d::getMainWindow(table)), caption_(hostCaption(table)) {}

  int run();

 private:
  // Puts the picked entities back, tells the message (0: none) and answers
  // the result.
  int cancel(int result, UINT text = 0) {
    export2d::DXF_EOF_BIN(table_, -1);
    if (text)
      messageBoxRes(owner_, MAKEINTRESOURCEA(text), MB_OK | MB_ICONERROR, caption_);
    return result;
  }
  int cancelWithCode(int result, int code) {
    export2d::DXF_EOF_BIN(table_, -1);
    CString text;
    text.Format(resourceString(kPartCode).GetString(), code);
    messageBoxRes(owner_, text.GetString(), MB_OK | MB_ICONERROR, caption_);
    return result;
  }
  // The pipe of a picked part: a copy of a pipe, or a new piece at its
  // picked end; 0 or the failure's result.
  int preparePipe(int side);
  int straightJoin();
  int angledJoin();
  void queuePickedParts();

  const Export2D* table_;
  HWND owner_;
  const char* caption_;
  double u_ = 1000.0;
  char first_ = 'A', second_ = 'B';
  T_rb_container chains_[2];
  bool isPipe_[2] = {false, false};
  std::unique_ptr<partInsert> parts_[2];
  std::unique_ptr<partInsert> pipes_[2];
  placedEnd picked_[2], far_[2];
};

int connectPass::run() {
  const int units = export2d::getDrawingUnits(table_);
  u_ = units > 0 ? units : 1;
  geTolScope tolerances(u_);
  CString promptFirst = resourceString(kPromptFirst), promptSecond = resourceString(kPromptSecond);
  double picks[2][3] = {{0, 0, 0}, {0, 0, 0}};
  if (export2d::selectEntities(table_, promptFirst.GetString(), 1, 0, picks[0]) != RTNORM ||
      export2d::selectEntities(table_, promptSecond.GetString(), 1, 2, picks[1]) != RTNORM ||
      export2d::selectEntities(table_, nullptr, 0, 4) != RTNORM)
    return -1;
  for (double* pick : picks)
    export2d::ucsToWcs(table_, pick, 0);

  const resbuf_16* chain = export2d::alt_entnext(table_, 1);
  if (chain)
    chains_[0].attach(rbCopy(chain));
  chain = chain ? export2d::alt_entnext(table_, 0) : nullptr;
  if (chain)
    chains_[1].attach(rbCopy(chain));
  if (chains_[0].empty() || chains_[1].empty())
    return cancel(-2, kTooFew);
  if (export2d::alt_entnext(table_, 0))
    return cancel(-3, kTooMany);

  for (int side = 0; side < 2; ++side) {
    parts_[side] = std::make_unique<partInsert>();
    if (int code = parts_[side]->loadFromEntity(chains_[side].head(), table_); code != 0)
      return cancelWithCode(-5, code);
    isPipe_[side] = isPipe(chains_[side].head());
  }
  if (!parts_[0]->findConnection('A'))
    first_ = 'a', second_ = 'b';
  for (int side = 0; side < 2; ++side) {
    placedEnd a, b;
    if (!placedEndOf(*parts_[side], first_, a) || !placedEndOf(*parts_[side], second_, b))
      return cancel(-6, kTooFew);
    GcGePoint2d pick(picks[side][0], picks[side][1]);
    bool secondPicked = !(pick.distanceTo(b.point) > pick.distanceTo(a.point));
    picked_[side] = secondPicked ? b : a;
    far_[side] = secondPicked ? a : b;
  }
  for (int side = 0; side < 2; ++side)
    if (int result = preparePipe(side); result != 0)
      return result;

  export2d::DXF_HEADER_BIN(table_);
  GcGeVector2d axisA = far_[0].point - picked_[0].point;
  GcGeVector2d axisB = far_[1].point - picked_[1].point;
  if (axisA.isParallelTo(axisB))
    return straightJoin();
  return angledJoin();
}

int connectPass::preparePipe(int side) {
  partInsert& part = *parts_[side];
  pipes_[side] = std::make_unique<partInsert>();
  partInsert& pipe = *pipes_[side];
  if (isPipe_[side]) {
    if (int code = pipe.loadFromEntity(chains_[side].head(), table_); code != 0)
      return cancelWithCode(-5, code);
    return 0;
  }
  const char attached = picked_[side].letter == first_ ? second_ : first_;
  std::string id = findRouteItemId(part.getItemId(), table_);
  if (id.empty())
    return cancel(-2, kNoPipeItem);
  if (pipe.loadFromDatabase(id.c_str(), part.getVariant(), table_) != 0)
    return cancel(-2, kPieceNotLoaded);
  entProps props;
  part.getEntityProps(props);
  pipe.setEntityProps(props);

  const partConnection* from = part.findConnection(picked_[side].letter);
  const partConnection* to = pipe.findConnection(attached);
  if (!from || !to || from->getSegmentCount() != to->getSegmentCount())
    return cancel(-2, kParametersDiffer);
  for (int i = 0; i < from->getSegmentCount(); ++i) {
    const char* key = to->getSegments()[i].getName();
    partParameter* target = key ? pipe.findParameter(key) : nullptr;
    const connectionParameter& source = from->getSegments()[i];
    const partParameter* own = source.getName() ? part.findParameter(source.getName()) : nullptr;
    const char* value = own ? own->getValue() : source.getValue();
    if (!target || !value)
      return cancel(-2, kParametersDiffer);
    target->copyValue(value);
  }
  // The piece's attached end faces the part's connection: it points back
  // into the part, so the piece runs on outwards.
  pipe.selectConnection(attached);
  pipe.placeAtConnection(picked_[side].point, picked_[side].direction, attached);
  if (partParameter* length = pipe.getLengthParameter())
    length->copyValue("0.01");
  export2d::DXF_HEADER_BIN(table_);
  if (int code = pipe.generateGeometry(table_, nullptr); code != 0)
    return cancelWithCode(-2, code);
  if (int code = pipe.insertToDrawing(table_, 1); code != 0)
    return cancelWithCode(-2, code);
  // The piece's free end is its picked end from now on.
  placedEnd free, fixed;
  const char freeLetter = attached == first_ ? second_ : first_;
  if (!placedEndOf(pipe, freeLetter, free) || !placedEndOf(pipe, attached, fixed))
    return cancel(-6, kTooFew);
  picked_[side] = free;
  far_[side] = fixed;
  return 0;
}

void connectPass::queuePickedParts() {
  for (int side = 0; side < 2; ++side)
    if (!isPipe_[side])
      export2d::alt_entmake_bin(table_, chains_[side].head());
}

int connectPass::straightJoin() {
  partInsert& pipeA = *pipes_[0];
  placedEnd endsA[2], endsB[2];
  placedEndOf(pipeA, first_, endsA[0]);
  placedEndOf(pipeA, second_, endsA[1]);
  placedEndOf(*pipes_[1], first_, endsB[0]);
  placedEndOf(*pipes_[1], second_, endsB[1]);
  const GcGePoint2d V = endsA[0].point, U = endsA[1].point, S = endsB[0].point, R = endsB[1].point;
  GcGeLine2d line(V, U);
  if (!line.isOn(S))
    return cancel(-8, kNotOnOneLine);
  const double p = picked_[0].letter == first_ ? V.distanceTo(R) : S.distanceTo(U);
  if (V.distanceTo(S) < p || U.distanceTo(R) < p)
    return cancel(-7, kNotEndToEnd);
  double length = 0.0;
  if (S.distanceTo(U) < V.distanceTo(R)) {
    pipeA.selectConnection(first_);
    pipeA.setPosition(V);
    pipeA.setDirection(V - U);
    length = V.distanceTo(R);
  } else {
    pipeA.selectConnection(second_);
    pipeA.setPosition(U);
    pipeA.setDirection(U - V);
    length = U.distanceTo(S);
  }
  setLength(pipeA, length, u_);
  if (int code = pipeA.generateGeometry(table_, nullptr); code != 0)
    return cancelWithCode(-7, code);
  if (int code = pipeA.insertToDrawing(table_, 0); code != 0)
    return cancelWithCode(-7, code);
  queuePickedParts();
  export2d::DXF_EOF_BIN(table_, 1);
  return 0;
}

int connectPass::angledJoin() {
  partInsert& pipeA = *pipes_[0];
  partInsert& pipeB = *pipes_[1];
  const GcGeVector2d awayA = far_[0].point - picked_[0].point;
  const GcGeVector2d awayB = far_[1].point - picked_[1].point;
  const double bend = 180.0 - std::fabs(awayA.angleTo(awayB)) * 180.0 / std::numbers::pi;
  const bool rightAngle = bend >= 89.5 && bend <= 90.5;
  const char* idA = pipeA.getItemId() ? pipeA.getItemId() : "";

  // 1: the joint parameters of the picked ends.
  const partConnection* jointA = pipeA.findConnection(picked_[0].letter);
  const partConnection* jointB = pipeB.findConnection(picked_[1].letter);
  if (!jointA || !jointB || jointA->getSegmentCount() != jointB->getSegmentCount())
    return cancel(-9, kParametersDiffer);
  const int count = jointA->getSegmentCount();
  bool reducing = false;
  for (int t = 0; t < count; ++t) {
    if (connectValuesMatch(segmentValue(jointA->getSegments()[t], pipeA),
                           segmentValue(jointB->getSegments()[t], pipeB)))
      continue;
    if (t == 0 && idA[0] == 'V' && count == 2 && rightAngle) {
      reducing = true;
      continue;
    }
    return cancel(-9, kParametersDiffer);
  }

  // 2, 3: the fitting.
  elbowFittingChoice choice = elbowFittingFor(idA, count, bend, reducing);
  if (choice.count == 0)
    return cancel(-9, kNoFitting);
  const char* id = choice.ids[0];
  bool fixed = choice.fixed[0];
  char chosen[kDatabaseItemIdSize] = {};
  if (choice.count == 2) {
    char* ids[2] = {const_cast<char*>(choice.ids[0]), const_cast<char*>(choice.ids[1])};
    if (!chooseDatabaseItem(ids, 2, chosen, table_))
      return cancel(0);
    id = std::strcmp(chosen, choice.ids[1]) == 0 ? choice.ids[1] : choice.ids[0];
    fixed = id == choice.ids[1] ? choice.fixed[1] : choice.fixed[0];
  }
  partInsert fitting;
  if (int code = fitting.loadFromDatabase(id, 0, table_); code != 0)
    return cancelWithCode(-5, code);
  if (!fixed) {
    partParameter* angle = fitting.getAngleParameter();
    if (!angle)
      return cancel(-9, kNoFitting);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", bend);
    angle->copyValue(text);
  }

  // 4: the pipes' parameters into the fitting, side by side.
  const char sideLetters[2] = {far_[0].letter, picked_[0].letter};
  for (int side = 0; side < 2; ++side) {
    const partConnection* joint = side == 0 ? jointA : jointB;
    partInsert& pipe = side == 0 ? pipeA : pipeB;
    const partConnection* own = fitting.findConnection(sideLetters[side]);
    if (!own || own->getSegmentCount() != joint->getSegmentCount())
      return cancel(-10, kNoFitting);
    for (int p = 0; p < joint->getSegmentCount(); ++p) {
      const char* v = segmentValue(joint->getSegments()[p], pipe);
      if (!v)
        continue;
      const connectionParameter& segment = own->getSegments()[p];
      if (segment.getName()) {
        // A key that names no parameter of the fitting cannot take it.
        partParameter* parameter = fitting.findParameter(segment.getName());
        if (!parameter)
          return cancel(-10, kNoFitting);
        parameter->copyValue(v);
      } else if (!segment.getValue() || std::strcmp(segment.getValue(), v) != 0) {
        return cancel(-10, kNoFitting);
      }
    }
  }

  // 5: the part dialog.
  fitting.selectConnection(sideLetters[0]);
  if (fitting.editInDialog(owner_, table_) != 0)
    return cancel(0);

  // 6: both pipes anchored at their far ends.
  for (int side = 0; side < 2; ++side) {
    partInsert& pipe = side == 0 ? pipeA : pipeB;
    pipe.selectConnection(far_[side].letter);
    pipe.setPosition(far_[side].point);
    pipe.setDirection(far_[side].direction);
  }

  // 7: placed at pipe A's picked end, mirrored when it fits only so.
  const double w = (-picked_[1].direction).angle();
  auto fits = [&]() {
    fitting.placeAtConnection(picked_[0].point, picked_[0].direction, sideLetters[0]);
    placedEnd b;
    if (!placedEndOf(fitting, sideLetters[1], b))
      return false;
    const double a = b.direction.angle(), d = std::numbers::pi / 360.0;
    for (double target : {w, w + 2.0 * std::numbers::pi, w - 2.0 * std::numbers::pi})
      if (a > target - d && a < target + d)
        return true;
    return false;
  };
  if (!fits()) {
    fitting.setMirrored(!fitting.isMirrored());
    if (!fits())
      return cancel(-11, kFittingDoesNotFit);
  }

  // 8: its B side onto pipe B's axis.
  const GcGePoint2d referenceA = isPipe_[0] ? far_[0].point : picked_[0].point;
  const GcGePoint2d referenceB = isPipe_[1] ? far_[1].point : picked_[1].point;
  placedEnd fitA, fitB;
  placedEndOf(fitting, sideLetters[1], fitB);
  GcGeLine2d axisB(referenceB, picked_[1].direction);
  GcGeLine2d throughB(fitB.point, picked_[0].direction);
  GcGePoint2d meeting;
  if (!axisB.intersectWith(throughB, meeting))
    return cancel(-12);
  fitting.setPosition(fitting.getPosition() + (meeting - fitB.point));
  placedEndOf(fitting, sideLetters[0], fitA);
  placedEndOf(fitting, sideLetters[1], fitB);

  // 9: the new lengths.
  const double lengthA = (fitA.point - referenceA).dotProduct(picked_[0].direction.normal());
  const double lengthB = (fitB.point - referenceB).dotProduct(picked_[1].direction.normal());
  if (lengthA < 0.0 || lengthB < 0.0)
    return cancel(-11, kNegativeLength);
  setLength(pipeA, lengthA, u_);
  setLength(pipeB, lengthB, u_);

  // 10: the fitting, then both pipes, then the parts that were no pipes.
  entProps props;
  pipeA.getEntityProps(props);
  fitting.setEntityProps(props);
  if (int code = fitting.insertToDrawing(table_, 1); code != 0)
    return cancelWithCode(-12, code);
  for (partInsert* pipe : {&pipeA, &pipeB}) {
    if (int code = pipe->generateGeometry(table_, nullptr); code != 0)
      return cancelWithCode(-12, code);
    if (int code = pipe->insertToDrawing(table_, 0); code != 0)
      return cancelWithCode(-12, code);
  }
  queuePickedParts();
  export2d::DXF_EOF_BIN(table_, 1);
  return kNextPass;
}

}  // namespace

bool connectValuesMatch(const char* a, const char* b) {
  if (!a || !b)
    return false;
  long long powerA = 0, powerB = 0;
  double valueA = 0.0, valueB = 0.0;
  if (parseDecimal(a, &powerA, &valueA) && parseDecimal(b, &powerB, &valueB)) {
    const double scale = double(std::max(powerA, powerB));
    const double x = valueA * scale, y = valueB * scale;
    return y >= x - 0.5 && y <= x + 0.5;
  }
  return std::strcmp(a, b) == 0;
}

elbowFittingChoice elbowFittingFor(const char* itemId, int parameterCount, double bend,
                                   bool reducing) {
  elbowFittingChoice choice;
  if (!itemId || !itemId[0])
    return choice;
  const char profession = itemId[0];
  const char kind = std::strlen(itemId) > 2 ? itemId[2] : 0;
  auto one = [&](const char* id, bool fixed) {
    choice.ids[0] = id, choice.fixed[0] = fixed, choice.count = 1;
  };
  auto two = [&](const char* a, bool fixedA, const char* b, bool fixedB) {
    choice.ids[0] = a, choice.fixed[0] = fixedA, choice.ids[1] = b, choice.fixed[1] = fixedB;
    choice.count = 2;
  };
  const bool rightAngle = bend >= 89.5 && bend <= 90.5;
  if (parameterCount == 1) {
    if (profession == 'V' && kind == 'S')
      one("VPS0000-0034", false);
    else if (profession == 'V' && kind == 'K')
      one("VPK0000-0004", false);
    else if (profession == 'V' && kind == 'F')
      one("VPF0000-0043", false);
    else if (profession == 'T')
      one("TPT0000-0013", false);
  } else if (parameterCount == 2) {
    if (profession == 'V') {
      if (reducing && rightAngle)
        two("VPH0001-0003", true, "VPH0001-0004", true);
      else if (rightAngle)
        two("VPH0001-0001", false, "VPH0001-0002", true);
      else
        one("VPH0001-0001", false);
    } else if (profession == 'E') {
      if (rightAngle)
        one("EKA0000-0233", true);
      else if (bend >= 44.5 && bend <= 45.5)
        one("EKA0000-0234", true);
    }
  }
  return choice;
}

int pipeConnectCommand(const Export2D* table) {
  guideStoreScope store(kStoreName);
  while (true) {
    connectPass pass(table);
    int result = pass.run();
    if (result != kNextPass)
      return result;
  }
}

int markConnectionB(const Export2D* table) {
  double pick[3] = {0, 0, 0};
  if (export2d::selectEntities(table, "", 1, 0, pick) != RTNORM ||
      export2d::selectEntities(table, "", 0, 3) != RTNORM)
    return 0;
  const resbuf_16* chain = export2d::alt_entnext(table, 1);
  partInsert part;
  placedEnd b;
  if (!chain || part.loadFromEntity(chain, table) != 0 || !placedEndOf(part, 'B', b))
    return 0;
  export2d::DXF_HEADER_BIN(table);
  double point[3] = {b.point.x, b.point.y, 0.0};
  resbuf_16* entity = rbList(nullptr, 0, "POINT", 8, "0", 10, point, kRbEnd);
  export2d::alt_entmake_bin(table, entity);
  rbFree(entity);
  export2d::DXF_EOF_BIN(table, 1);
  return 0;
}
