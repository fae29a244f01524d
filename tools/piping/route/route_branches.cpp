// Branches of a route: merging each branch's pieces into one piece, and the
// consistency check of a heating route (riser numbers and branch part
// labels).
#include <vector>

#include "piping/route/route_data.h"
#include "piping/route/route_part.h"
#include "piping/route/route_piece.h"
#include "piping/route/route_strings.h"
#include "shared/geometry/curve_array.h"

int pipeDrawData::groupBranches(pieceList& groups, pieceList& groupOf, pieceList& memberOf,
                                const pieceList* source) {
  pieceList work = source ? *source : templatePieces;
  while (!work.isEmpty()) {
    const piece* first = work[0];
    pieceList members;
    extractBranch(work, members, first->branchDesc, first->flowSide, true);

    piece* group = new piece(profession);
    group->branchDesc = members[0]->branchDesc;
    groups.append(group);
    for (piece* member : members) {
      copyCurves(member->curves, group->curves);
      group->sourceCurves.append(member->sourceCurves);
      groupOf.append(group);
      memberOf.append(member);
    }

    GcGeCurve2dPtrArray chained;
    group->chains(chained);
    bool oneRun = chained.length() == 1;
    deleteCurves(chained);
    if (!oneRun)
      return kRouteNotOneRun;
  }
  return kRouteOk;
}

namespace {

CString loaded(unsigned id) {
  CString text;
  text.LoadString(id);
  return text;
}

}  // namespace

int pipeDrawData::checkRoute(CString& name) {
  conflicts.removeAll();
  if (branchParts.isEmpty() && risers.isEmpty())
    return kRouteOk;

  pieceList groups, groupOf, memberOf;
  int grouped = groupBranches(groups, groupOf, memberOf);
  if (grouped != kRouteOk) {
    name = groups.isEmpty() ? CString("?") : groups.last()->branchDesc;
    deletePieces(groups);
    return grouped;
  }
  deletePieces(groups);

  int result = kRouteOk;
  for (int i = 0; i < risers.length(); ++i)
    for (int j = i + 1; j < risers.length(); ++j) {
      routePart* a = risers[i];
      routePart* b = risers[j];
      if (a->pieces.isEmpty() || b->pieces.isEmpty() ||
          a->pieces[0]->riserNumber != b->pieces[0]->riserNumber)
        continue;
      conflicts.append(a);
      conflicts.append(b);
      name = a->pieces[0]->riserNumber;
      result = kRouteRiserNumbers;
    }
  if (result != kRouteOk)
    return result;

  // The label of a branch part that carries pieces, from its first piece.
  CString branchLabel = loaded(kRouteBranchLabelString);
  CString sourceLabel = loaded(kRouteSourceLabelString);
  std::vector<CString> labels;
  for (const routePart* part : branchParts) {
    if (part->pieces.isEmpty()) {
      labels.emplace_back();
      continue;
    }
    const piece& first = *part->pieces[0];
    labels.push_back(part->kind == 1
                         ? sourceLabel + first.roomNumber + "/" + first.objectNumber2
                         : branchLabel + first.roomNumber + "/" + first.objectNumber);
  }
  for (int i = 0; i < branchParts.length(); ++i)
    for (int j = i + 1; j < branchParts.length(); ++j) {
      if (branchParts[i]->pieces.isEmpty() || branchParts[j]->pieces.isEmpty() ||
          labels[std::size_t(i)] != labels[std::size_t(j)])
        continue;
      conflicts.append(branchParts[i]);
      conflicts.append(branchParts[j]);
      name = labels[std::size_t(i)];
      result = kRouteBranchLabels;
    }
  return result;
}

int pipeDrawData::clearConflictsOf(const piece* p) {
  int removed = 0;
  for (bool risersList : {false, true}) {
    routePartList carriers;
    collectParts(p, carriers, risersList, false);
    for (routePart* part : carriers)
      while (conflicts.remove(part))
        ++removed;
  }
  return removed;
}
