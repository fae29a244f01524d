// The route piece: its properties, copies, chains, the gathering and
// applying of multiple selections and its section form.
#include "piping/route/route_piece.h"

#include <initializer_list>
#include <iterator>

#include "shared/geometry/chain.h"
#include "shared/geometry/curve_array.h"
#include "stores/narrow_stores.h"

namespace {

using piece = pipeDrawData::piece;

// The properties that take part in gathering and applying.
constexpr CString piece::*kStrings[] = {
    &piece::dimension,   &piece::underlineDesc, &piece::branchDesc,  &piece::material,
    &piece::unitOfMeasure, &piece::typeName,    &piece::itemId,      &piece::pipeType,
    &piece::layer,       &piece::source,        &piece::destination, &piece::performance,
    &piece::description, &piece::number,        &piece::riserNumber, &piece::roomNumber,
    &piece::objectNumber, &piece::objectNumber2};
static_assert(std::size(kStrings) == 18);
constexpr double piece::*kReals[] = {&piece::height, &piece::riserLength};

struct markedInt {
  std::int32_t piece::*field;
  std::int32_t marker;
};
constexpr markedInt kInts[] = {{&piece::flowSide, kVariesFlowSide},
                               {&piece::riserPosition, kVariesRiserPosition}};

// The route joins a piece's curves in either direction of travel: a run
// drawn from both ends is still one run.
constexpr int kChainJoin = 1;

bool hasKind(int kind, std::initializer_list<int> kinds) {
  for (int k : kinds)
    if (k == kind)
      return true;
  return false;
}

}  // namespace

int pieceKindOf(char letter) {
  switch (letter) {
    case 'Z': case 'z': return kPiecePlumbing;
    case 'T': case 't': return kPieceHeating;
    case 'E': case 'e': return kPieceElectrical;
    case 'V': case 'v': return kPieceAir;
    default: return kPieceNone;
  }
}

pipeDrawData::piece::piece(char letter) {
  clear();
  kind = pieceKindOf(letter);
}

pipeDrawData::piece::piece(const piece& other) { copyFrom(other, true); }

pipeDrawData::piece::~piece() { clear(); }

void pipeDrawData::piece::clear() {
  kind = kPieceNone;
  for (CString piece::*text : kStrings)
    (this->*text).Empty();
  height = 0.0;
  flowSide = 0;
  riserPosition = 0;
  deleteCurves(curves);
  sourceCurves.removeAll();
  riserLength = 2.6;
  reductionAtStart = false;
  reductionAtEnd = false;
  reductionText[0].Empty();
  reductionText[1].Empty();
}

void pipeDrawData::piece::copyFrom(const piece& src, bool withGeometry) {
  if (&src == this)
    return;
  clear();
  kind = src.kind;
  for (CString piece::*text : kStrings)
    this->*text = src.*text;
  height = src.height;
  riserLength = src.riserLength;
  flowSide = src.flowSide;
  riserPosition = src.riserPosition;
  reductionAtStart = src.reductionAtStart;
  reductionAtEnd = src.reductionAtEnd;
  reductionText[0] = src.reductionText[0];
  reductionText[1] = src.reductionText[1];
  if (withGeometry) {
    copyCurves(src.curves, curves);
    sourceCurves = src.sourceCurves;
  }
}

void pipeDrawData::piece::chains(GcGeCurve2dPtrArray& out) const {
  GcGeCurve2dPtrArray copies;
  copyCurves(curves, copies);
  chainCurves(copies, kChainJoin, 0);
  toCompositeCurves(copies);
  out.append(copies);
}

void pipeDrawData::piece::splitOff(piece*& out) {
  out = nullptr;
  GcGeCurve2dPtrArray parts;
  chains(parts);
  if (parts.length() == 1)
    explodeCurves(parts);
  if (parts.length() == 1) {
    GcGeInterval range;
    parts[0]->getInterval(range);
    GcGeCurve2d* first = nullptr;
    GcGeCurve2d* second = nullptr;
    parts[0]->getSplitCurves(0.5 * (range.lowerBound() + range.upperBound()), first, second);
    if (first && second) {
      deleteCurves(parts);
      parts.append(first);
      parts.append(second);
    } else {
      delete first;
      delete second;
    }
  }
  if (parts.length() < 2) {
    deleteCurves(parts);
    return;
  }
  out = new piece('X');
  out->copyFrom(*this, false);
  GcGeCurve2d* last = parts.last();
  parts.removeLast();
  out->curves.append(last);
  out->sourceCurves.append(last);
  deleteCurves(curves);
  curves = parts;
  sourceCurves = parts;
}

void pipeDrawData::piece::merge(const piece& other, bool gather, const CString& varies,
                                int /*ignored*/, const double& realMarker) {
  if (gather) {
    for (CString piece::*text : kStrings)
      if (this->*text != varies && this->*text != other.*text)
        this->*text = varies;
    for (double piece::*real : kReals)
      if (this->*real != realMarker && this->*real != other.*real)
        this->*real = realMarker;
    for (const markedInt& value : kInts)
      if (this->*value.field != value.marker && this->*value.field != other.*value.field)
        this->*value.field = value.marker;
    return;
  }
  for (CString piece::*text : kStrings)
    if (other.*text != varies)
      this->*text = other.*text;
  for (double piece::*real : kReals)
    if (other.*real != realMarker)
      this->*real = other.*real;
  for (const markedInt& value : kInts)
    if (other.*value.field != value.marker)
      this->*value.field = other.*value.field;
}

void pipeDrawData::piece::fillVaries(const CString& varies, int /*ignored*/,
                                     const double& realMarker) {
  for (CString piece::*text : kStrings)
    this->*text = varies;
  height = realMarker;
  riserLength = realMarker;
  flowSide = kVariesFlowSide;
  riserPosition = 0;
}

// --- Section form ---------------------------------------------------------------

namespace {

constexpr std::initializer_list<int> kAllKinds = {1, 2, 3, 4};
constexpr std::initializer_list<int> kFlowKinds = {1, 2, 4};

struct electricalKey {
  const char* key;
  CString piece::*field;
};
constexpr electricalKey kElectricalKeys[] = {
    {"PIPE_TYPE", &piece::pipeType},           {"PIPE_SOURCE", &piece::source},
    {"PIPE_DESTINATION", &piece::destination}, {"PIPE_PERFORMANCE", &piece::performance},
    {"PIPE_DESCRIPTION", &piece::description}, {"PIPE_NUMBER", &piece::number}};

bool statusRead(int status) { return status == vl::store_ok || status == vl::store_trailing_text; }

void readText(prf_store2& store, const char* key, CString& out) {
  out.Empty();
  store.getString(key, &out);
}

void readInt(prf_store2& store, const char* key, std::int32_t& out) {
  int value = 0;
  if (statusRead(store.getInt(key, &value)))
    out = value;
}

void readReal(prf_store2& store, const char* key, double& out) {
  double value = 0.0;
  if (statusRead(store.getDouble(key, &value)))
    out = value;
}

}  // namespace

void pipeDrawData::piece::save(pipeDrawData& data, const char* section) const {
  prf_store2* store = data.iniStore(section);
  if (!store)
    return;
  if (hasKind(kind, kAllKinds))
    store->setString("PIPE_DIMENSION", dimension);
  if (hasKind(kind, kFlowKinds))
    store->setString("PIPE_BRANCH_DESC", branchDesc);
  store->setString("PIPE_MATERIAL", material);
  if (hasKind(kind, kFlowKinds))
    store->setString("PIPE_UNITS", unitOfMeasure);
  if (hasKind(kind, kAllKinds))
    store->setString("UNDERLINE_DESC", underlineDesc);
  if (kind == kPieceElectrical)
    for (const electricalKey& key : kElectricalKeys)
      store->setString(key.key, this->*key.field);
  if (hasKind(kind, kAllKinds))
    store->setDouble("PIPE_HEIGHT", height);
  if (kind == kPieceHeating) {
    store->setInt("PIPE_ORIENTATION", flowSide);
    store->setInt("PIPE_TYPEOF", riserPosition);
    store->setString("NUM_ROOM", roomNumber);
    store->setString("NUM_OBJECT", objectNumber);
    store->setString("NUM_OBJECT2", objectNumber2);
    store->setString("RISER_DESC", riserNumber);
    store->setDouble("RISER_LENGTH", riserLength);
  }
}

void pipeDrawData::piece::load(pipeDrawData& data, const char* section) {
  prf_store2* store = data.iniStore(section);
  if (!store)
    return;
  if (hasKind(kind, kAllKinds))
    readText(*store, "PIPE_DIMENSION", dimension);
  if (hasKind(kind, kFlowKinds))
    readText(*store, "PIPE_BRANCH_DESC", branchDesc);
  readText(*store, "PIPE_MATERIAL", material);
  if (hasKind(kind, kAllKinds))
    readText(*store, "UNDERLINE_DESC", underlineDesc);
  if (hasKind(kind, kFlowKinds))
    readText(*store, "PIPE_UNITS", unitOfMeasure);
  if (kind == kPieceElectrical)
    for (const electricalKey& key : kElectricalKeys)
      readText(*store, key.key, this->*key.field);
  if (hasKind(kind, kAllKinds))
    readReal(*store, "PIPE_HEIGHT", height);
  if (kind == kPieceHeating) {
    readInt(*store, "PIPE_ORIENTATION", flowSide);
    readInt(*store, "PIPE_TYPEOF", riserPosition);
    readText(*store, "NUM_ROOM", roomNumber);
    readText(*store, "NUM_OBJECT", objectNumber);
    readText(*store, "NUM_OBJECT2", objectNumber2);
    readText(*store, "RISER_DESC", riserNumber);
    readReal(*store, "RISER_LENGTH", riserLength);
  }
}

// --- Lists of pieces --------------------------------------------------------------

int applyToList(const pipeDrawData::piece& values, pipeDrawData::pieceList& list,
                const CString& varies, int ignored, const double& realMarker) {
  for (pipeDrawData::piece* p : list)
    p->merge(values, false, varies, ignored, realMarker);
  return kRouteOk;
}

int gatherFromList(pipeDrawData::piece& out, const pipeDrawData::pieceList& list,
                   const CString& varies, int ignored, const double& realMarker) {
  if (list.isEmpty())
    return kRouteEmpty;
  out.copyFrom(*list[0], false);
  for (const pipeDrawData::piece* p : list)
    out.merge(*p, true, varies, ignored, realMarker);
  return kRouteOk;
}

namespace {

template <class Matches>
void extractPieces(pipeDrawData::pieceList& from, pipeDrawData::pieceList& to, bool remove,
                   Matches matches) {
  for (int i = 0; i < from.length();) {
    pipeDrawData::piece* p = from[i];
    if (!matches(*p)) {
      ++i;
      continue;
    }
    to.append(p);
    if (remove)
      from.removeAt(i);
    else
      ++i;
  }
}

}  // namespace

void extractByTypeName(pipeDrawData::pieceList& from, pipeDrawData::pieceList& to,
                       const char* name, bool remove) {
  CString wanted = name ? name : "";
  extractPieces(from, to, remove,
                [&](const pipeDrawData::piece& p) { return p.typeName == wanted; });
}

void extractBranch(pipeDrawData::pieceList& from, pipeDrawData::pieceList& to,
                   const CString& branchName, int side, bool remove) {
  extractPieces(from, to, remove, [&](const pipeDrawData::piece& p) {
    return p.branchDesc == branchName && (side == -1 || p.flowSide == -1 || p.flowSide == side);
  });
}

void idsOf(routeObjectIdList& ids, const pipeDrawData::pieceList& pieces,
           const GcGeCurve2dPtrArray& curves) {
  ids.removeAll();
  for (const pipeDrawData::piece* p : pieces)
    ids.append(reinterpret_cast<routeObjectId>(p));
  for (const GcGeCurve2d* c : curves)
    ids.append(reinterpret_cast<routeObjectId>(c));
}

void deletePieces(pipeDrawData::pieceList& list) {
  for (pipeDrawData::piece* p : list)
    delete p;
  list.removeAll();
}
