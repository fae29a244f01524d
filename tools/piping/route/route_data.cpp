// The route data's life, its stores, lists, bundle, preview tests,
// reductions and run id.
#include "piping/route/route_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <ctime>

#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeTol.h"
#include "piping/route/route_part.h"
#include "piping/route/route_piece.h"
#include "shared/base/dup_string.h"
#include "shared/controls/assert_failed.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"

namespace {

constexpr const char* kReportSource = "pipesData";

runIdClock& clockSource() {
  static runIdClock clock = nullptr;
  return clock;
}

std::int64_t now() {
  return clockSource() ? clockSource()() : static_cast<std::int64_t>(std::time(nullptr));
}

void deleteParts(pipeDrawData::routePartList& parts) {
  for (pipeDrawData::routePart* part : parts)
    delete part;
  parts.removeAll();
}

}  // namespace

CString makeRunId(std::int64_t seconds) {
  auto bits = static_cast<std::uint64_t>(seconds);
  CString id;
  id.Format("%08X%08X", static_cast<unsigned>(bits & 0xFFFFFFFFu),
            static_cast<unsigned>(bits >> 32));
  return id;
}

void setRunIdClock(runIdClock clock) { clockSource() = clock; }

pipeDrawData::pipeDrawData(char letter)
    : CMap(10), profession(letter) {
  InitHashTable(17);
  optionsSection.Format("pipeDrawData_%c", letter);
  loadDefaults();
  loadOptions();
  reductionReady_ = false;
  runId = makeRunId(now());
}

pipeDrawData::~pipeDrawData() {
  saveOptions();
  // What the owner left in the lists is still owned here.
  clearPipes();
  clearTemplatePieces();
  conflicts.removeAll();
  clearParts();
}

// --- Stores -------------------------------------------------------------------

prf_store2* pipeDrawData::iniStore(const char* section) {
  if (iniPath.IsEmpty() || !section || !*section)
    return nullptr;
  iniStore_.setFile(iniPath, section);
  return &iniStore_;
}

prf_store* pipeDrawData::optionStore(const char* section) {
  return store.open(iniPath, section) ? &store : nullptr;
}

prf_store2* pipeDrawData::dimDescStore() {
  if (descIniPath.IsEmpty())
    return nullptr;
  CString section;
  section.Format("DIM_DESC_%c", profession);
  dimDescStore_.setFile(descIniPath, section);
  return &dimDescStore_;
}

// --- Lists and parts ----------------------------------------------------------

void pipeDrawData::clearPipes() { deletePieces(pipes); }

void pipeDrawData::clearTemplatePieces() { deletePieces(templatePieces); }

void pipeDrawData::clearParts() {
  deleteParts(risers);
  deleteParts(branchParts);
  partChains.removeAll();
}

void pipeDrawData::dropSourceChains() { sourceChains.removeAll(); }

void pipeDrawData::emitKeptChains(const Export2D* table, bool withParts) {
  if (!table || !table->alt_entmake_bin)
    return;
  auto emit = [table](const rbContainerArray& chains) {
    for (const T_rb_container& chain : chains)
      if (!chain.empty())
        table->alt_entmake_bin(chain.head(), 0);
  };
  emit(sourceChains);
  emit(otherChains);
  if (withParts)
    emit(partChains);
}

void pipeDrawData::changeTemplateInputLayer(const char* layer) {
  CString name;
  if (reinterpret_cast<std::uintptr_t>(layer) < 0x10000)
    name.LoadString(static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(layer)));
  else
    name = layer;
  for (T_rb_container& chain : sourceChains) {
    bool changed = false;
    if (rbFind(chain.head(), 8))
      if (resbuf_16* layerEntry = rbFind(chain.headForWrite(), 8)) {
        char* copy = dupString(name);
        if (copy) {
          std::free(layerEntry->resval.rstring);
          layerEntry->resval.rstring = copy;
          changed = true;
        }
      }
    if (!changed)
      assertFailed(kReportSource, __LINE__, __TIMESTAMP__, __TIME__, __DATE__,
                   "pipeDrawData::changeTemplateInputLayer", 1600);
  }
}

void pipeDrawData::changeTemplateInputLayer(unsigned stringId) {
  changeTemplateInputLayer(reinterpret_cast<const char*>(static_cast<std::uintptr_t>(stringId)));
}

void pipeDrawData::collectParts(const piece* p, routePartList& out, bool risersList,
                                bool firstOnly) const {
  out.removeAll();
  const routePartList& parts = risersList ? risers : branchParts;
  int count = firstOnly ? std::min(parts.length(), 1) : parts.length();
  for (int i = 0; i < count; ++i)
    if (parts[i]->pieces.contains(const_cast<piece*>(p)))
      out.append(parts[i]);
}

void pipeDrawData::collectPartsOf(const pieceList& list, routePartList& out, bool risersList,
                                  bool firstOnly) const {
  out.removeAll();
  routePartList found;
  for (const piece* p : list) {
    collectParts(p, found, risersList, firstOnly);
    out.append(found);
  }
}

// --- Bundle ---------------------------------------------------------------------

bool pipeDrawData::addUsedType(int row) {
  if (row < 0 || row >= elements.getRowCount() || bundle.contains(row))
    return false;
  bundle.append(row);
  return true;
}

bool pipeDrawData::addUsedTypeByName(const char* name) {
  return addUsedType(elements.findRow(name));
}

bool pipeDrawData::removeUsedType(int row) { return bundle.remove(row); }

bool pipeDrawData::removeUsedTypeByName(const char* name) {
  return removeUsedType(elements.findRow(name));
}

// --- Preview tests --------------------------------------------------------------

bool pipeDrawData::isConflict(const routePart* part) const {
  return highlightConflicts && conflicts.contains(const_cast<routePart*>(part));
}

bool pipeDrawData::isNearMarkedCrossing(double radius, const GcGePoint2d& point) const {
  if (radius == 0.0) {
    for (const GcGePoint2d& crossing : markedCrossings)
      if (crossing.x == point.x && crossing.y == point.y)
        return true;
    return false;
  }
  for (const GcGePoint2d& crossing : markedCrossings)
    if (GcGeCircArc2d(crossing, std::fabs(2.0 * radius)).isInside(point, GcGeContext::gTol))
      return true;
  return false;
}

// --- Reductions -----------------------------------------------------------------

const char* pipeDrawData::reductionItemId(char letter) {
  switch (letter) {
    case 'T': case 't': return "TAP0000-0014";
    case 'V': case 'v': return "VCS0000-0048";
    case 'Z': case 'z': return "ZAV0000-0010";
    default: return nullptr;
  }
}

bool pipeDrawData::prepareReduction(const Export2D* table) {
  const char* id = reductionItemId(profession);
  if (!id)
    return false;
  if (reductionPart.loadFromDatabase(id, 0, table) != kPartOk ||
      reductionPart.generateGeometry(table, nullptr) != kPartOk ||
      !reductionPart.findConnection('A'))
    return false;
  reductionReady_ = true;
  return true;
}

int pipeDrawData::placeReduction(const GcGePoint2d& point, const GcGeVector2d& direction,
                                 const char* text, const Export2D* table) {
  // Connection A is where the reduction lands.
  reductionPart.selectConnection('A');
  reductionPart.attachAt(point, direction, 'A');
  reductionPart.setProperty(3, text);
  reductionPart.mergeXData(table, {});
  reductionPart.refreshParameterValues();
  return reductionPart.insertToDrawing(table, 1);
}
