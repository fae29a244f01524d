// dbItemBase::mergeProperties: one tree's items merged into another by key
// properties.
#include <cstring>
#include <strings.h>

#include "shared/items/db_item_base.h"

namespace {

struct MergeKeys {
  const char* const* typeNames;
  const int* keyIndexes;
  int count;
  bool replace;

  // The key property of the type, or -1 when the type is not merged.
  int keyOf(const char* typeName) const {
    for (int i = 0; i < count; ++i)
      if (typeNames[i] && typeName && std::strcmp(typeNames[i], typeName) == 0)
        return keyIndexes[i];
    return -1;
  }
};

bool sameKey(const dbItem* a, const dbItem* b, int key) {
  dbValue x, y;
  if (!a->getProperty(key, x) || !b->getProperty(key, y) || x.family() != y.family())
    return false;
  switch (x.family()) {
    case dbValueFamily::text:
      return strcasecmp(x.string(), y.string()) == 0;
    case dbValueFamily::integer: {
      int i = 0, j = 0;
      return x.getInt(&i) && y.getInt(&j) && i == j;
    }
    case dbValueFamily::real: {
      double r = 0, s = 0;
      return x.getReal(&r) && y.getReal(&s) && r == s;
    }
    case dbValueFamily::binary:
    case dbValueFamily::none:
      break;
  }
  return false;
}

dbItem* findMatch(const dbItem* item, dbItem* destination, int key) {
  for (dbItem* child = destination->firstChild(); child; child = child->next())
    if (std::strcmp(child->typeName(), item->typeName()) == 0 && sameKey(item, child, key))
      return child;
  return nullptr;
}

bool acceptedBy(const dbItem* item, const dbItem* destination) {
  if (!destination->acceptsChild(item))
    return false;
  for (const dbItem* child = destination->firstChild(); child; child = child->next())
    if (!child->acceptsSibling(item))
      return false;
  return true;
}

// A copy of the item alone that takes the match's place and children.
dbItem* replaceMatch(const dbItem* item, dbItem* match) {
  dbItem* copy = item->newCopy();
  if (!copy)
    return nullptr;
  if (dbItem* children = match->firstChild()) {
    children->cutChain();
    copy->appendChildren(children);
  }
  match->insertBefore(copy);
  match->unlink(true);
  return copy;
}

bool mergeChildren(const dbItem* source, dbItem* destination, const MergeKeys& keys,
                   int depth) {
  if (depth > dbItemBase::maxDepth)
    return false;
  for (const dbItem* item = source->firstChild(); item; item = item->next()) {
    int key = keys.keyOf(item->typeName());
    if (key < 0)
      continue;
    if (dbItem* match = findMatch(item, destination, key)) {
      if (keys.replace && !(match = replaceMatch(item, match)))
        return false;
      if (!mergeChildren(item, match, keys, depth + 1))
        return false;
    } else if (acceptedBy(item, destination)) {
      dbItem* copy = item->cloneTree(dbItem::cloneChildren);
      if (!copy)
        return false;
      destination->appendChildren(copy);
    }
  }
  return true;
}

}  // namespace

bool dbItemBase::mergeProperties(const dbItem* source, const char* const* typeNames,
                                 const int* keyIndexes, int count, bool replace) {
  if (!source || source == this || (count > 0 && (!typeNames || !keyIndexes)))
    return false;
  return mergeChildren(source, this, MergeKeys{typeNames, keyIndexes, count, replace}, 0);
}
