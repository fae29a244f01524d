#include "shared/ltent/lt_trim.h"

#include <cstring>

#include "table/export2d_calls.h"
#include "table/result_codes.h"

namespace {

constexpr int kBlockNameSize = 256;  // the block builder's name buffers
constexpr int kBlockTextSize = 18;

// The entity nearest to the point, or -1.
int nearestTo(const ltEnt2DArray& ents, const GcGePoint2d& point) {
  int found = -1;
  double best = 0.0;
  for (int i = 0; i < ents.length(); ++i) {
    GcGePoint2d near;
    if (!ents[i]->closestPointTo(point, near))
      continue;
    double d = near.distanceTo(point);
    if (found < 0 || d < best) {
      found = i;
      best = d;
    }
  }
  return found;
}

// Defines a block of the entities (block coordinates) and writes its name
// into name (the wished one in, the one made out); false when the builder
// is missing or refuses.
bool defineBlock(const Export2D* table, char* name, bool anonymous, const GcGePoint2d& base,
                 const ltEnt2DArray& ents) {
  if (export2d::makeUniqueBlockBegin(table, name, anonymous ? 1 : 0, base.x, base.y, 0.0) !=
      RTNORM)
    return false;
  bool ok = true;
  for (ltEnt2D* ent : ents) {
    const resbuf_16* data = ent->getData(kLtDataRebuild);
    if (data && export2d::makeUniqueBlockAdd(table, data) != RTNORM)
      ok = false;
  }
  char text[kBlockTextSize] = {};
  if (export2d::makeUniqueBlockEnd(table, name, text) != RTNORM)
    return false;
  return ok && name[0] != '\0';
}

}  // namespace

ltEnt2D* trimLtEntByBoundary(const GcGeCurve2d& boundary, const ltInsert2D& insert,
                             const Export2D* table, const GcGeMatrix2d& transform,
                             bool keepInside, ltBlockCache* cache, bool attributesFollow,
                             bool* removed, const GcGeBoundBlock2d* boundBlock,
                             const GcGePoint2d* pickPoint, bool useUnnamed) {
  if (removed)
    *removed = false;
  ltBlockCache ownCache;
  if (!cache)
    cache = &ownCache;
  ltEnt2DArray parts;
  if (!insert.explode(parts, table, cache))
    return insert.clone();  // cannot be cut: it stays as it is
  const ltBlockCache::block* definition = cache->find(insert.blockName());
  GcGePoint2d blockBase = definition ? definition->base : GcGePoint2d::kOrigin;
  GcGeMatrix2d toBoundary = transform * insert.blockTransform(blockBase);
  if (toBoundary.isSingular()) {
    deleteLtEnts(parts);
    return insert.clone();
  }
  for (ltEnt2D* part : parts)
    if (!part->transformBy(transform)) {
      deleteLtEnts(parts);
      return insert.clone();
    }

  // With an open boundary only the entity at the pick point is cut.
  const bool region = boundary.isClosed();
  int picked = !region && pickPoint ? nearestTo(parts, *pickPoint) : -1;
  ltEnt2DArray kept;
  bool cut = false;
  for (int i = 0; i < parts.length(); ++i) {
    ltEnt2D* part = parts[i];
    if (!region && i != picked) {
      kept.append(part->clone());
      continue;
    }
    bool partRemoved = false;
    if (part->kind() == kLtInsert) {
      const ltInsert2D& nested = static_cast<const ltInsert2D&>(*part);
      if (ltEnt2D* rest = trimLtEntByBoundary(boundary, nested, table, GcGeMatrix2d::kIdentity,
                                              keepInside, cache, nested.attributesFollow(),
                                              &partRemoved, boundBlock, pickPoint, useUnnamed))
        kept.append(rest);
    } else {
      part->trimBy(boundary, kept, keepInside, &partRemoved, pickPoint, boundBlock);
    }
    cut = cut || partRemoved;
  }
  deleteLtEnts(parts);
  if (!cut) {
    deleteLtEnts(kept);
    return insert.clone();
  }
  if (removed)
    *removed = true;
  if (kept.isEmpty())
    return nullptr;

  // Back into block coordinates, the definition's base point kept.
  GcGeMatrix2d toBlock = toBoundary.inverse();
  for (ltEnt2D* piece : kept)
    if (!piece->transformBy(toBlock)) {
      deleteLtEnts(kept);
      return insert.clone();
    }
  char name[kBlockNameSize] = {};
  const char* wished = useUnnamed ? "*U" : insert.blockName();
  std::strncpy(name, wished ? wished : "*U", kBlockNameSize - 1);
  bool made = defineBlock(table, name, useUnnamed, blockBase, kept);
  deleteLtEnts(kept);
  if (!made)
    return insert.clone();
  ltInsert2D* result = static_cast<ltInsert2D*>(insert.clone());
  result->setBlockName(name);
  result->setArray(0, 0, 0.0, 0.0);
  result->setAttributesFollow(attributesFollow);
  return result;
}
