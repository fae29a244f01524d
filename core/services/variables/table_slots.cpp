// Symbol-table records, dictionary iteration and group-code classes.
#include <cstring>

#include "resbuf/chain.h"
#include "resbuf/group_codes.h"
#include "resbuf/id_text.h"
#include "services/variables/variable_slots.h"
#include "dispatch/wrappers/variable_wrappers.h"

struct dictIterator {
  std::int32_t dictionary[2];
  std::int32_t current[2];   // both 0 before the first entry
  resbuf_16* dictionaryChain;  // as read, entity names kept
  resbuf_16* lastEntry;        // handed out, entity names as text
};

namespace {

resbuf_16* keptRecord = nullptr;

const resbuf_16* findGroup(const resbuf_16* chain, short code) {
  for (; chain; chain = chain->rbnext)
    if (chain->restype == code)
      return chain;
  return nullptr;
}

bool sameName(const std::int32_t a[2], const std::int32_t b[2]) {
  return a[0] == b[0] && a[1] == b[1];
}

// The key text of the dictionary chain for an entry: the group 3 directly
// followed by a group 350 holding the entry's name.
const char* keyOf(const resbuf_16* chain, const std::int32_t entry[2]) {
  for (; chain && chain->rbnext; chain = chain->rbnext) {
    const resbuf_16* next = chain->rbnext;
    if (chain->restype == 3 && next->restype == 350 && sameName(next->resval.rlname, entry))
      return chain->resval.rstring;
  }
  return nullptr;
}

}  // namespace

resbuf_16* TableSearch(const char* table, const char* name) {
  freeResbufA(keptRecord, false);
  keptRecord = nullptr;
  if (!table || !name)
    return nullptr;
  resbuf_16* record = util_acdbTblSearch(table, name);
  if (record && !convertIdGroups(record, IdGroupsTo::Text)) {
    freeResbufA(record, true);
    return nullptr;
  }
  keptRecord = record;
  return record;
}

dictIterator* OpenDictionary(const char* name) {
  if (!name)
    return nullptr;
  gds_name objects;
  if (util_acdbNamedObjDict(objects) != RTNORM)
    return nullptr;
  resbuf_16* chain = util_acdbDictSearch(name, objects);
  const resbuf_16* self = findGroup(chain, -1);
  if (!self) {
    freeResbufA(chain, true);
    return nullptr;
  }
  auto* it = new dictIterator{};
  std::memcpy(it->dictionary, self->resval.rlname, sizeof it->dictionary);
  it->dictionaryChain = chain;
  return it;
}

resbuf_16* DictionaryNext(dictIterator* it, const char** key, int restart) {
  if (key)
    *key = nullptr;
  if (!it)
    return nullptr;
  if (restart)
    it->current[0] = it->current[1] = 0;
  freeResbufA(it->lastEntry, false);
  it->lastEntry = nullptr;

  bool hasCurrent = it->current[0] || it->current[1];
  resbuf_16* entry = util_acdbDictNext(true, it->dictionary);
  if (hasCurrent) {
    // Skip up to and including the current entry.
    while (entry) {
      const resbuf_16* self = findGroup(entry, -1);
      bool isCurrent = self && sameName(self->resval.rlname, it->current);
      freeResbufA(entry, true);
      entry = util_acdbDictNext(false, it->dictionary);
      if (isCurrent)
        break;
    }
  }
  if (!entry)
    return nullptr;
  const resbuf_16* self = findGroup(entry, -1);
  if (!self) {
    freeResbufA(entry, true);
    return nullptr;
  }
  std::memcpy(it->current, self->resval.rlname, sizeof it->current);
  if (key)
    *key = keyOf(it->dictionaryChain, it->current);
  if (!convertIdGroups(entry, IdGroupsTo::Text)) {
    freeResbufA(entry, true);
    return nullptr;
  }
  it->lastEntry = entry;
  return entry;
}

void CloseDictionary(dictIterator* it) {
  if (!it)
    return;
  freeResbufA(it->lastEntry, false);
  freeResbufA(it->dictionaryChain, true);
  delete it;
}

bool IsStringGroupCode(int code) { return groupCodeClass(code) == kClassString; }

bool IsBinaryGroupCode(int code) { return groupCodeClass(code) == kClassBinary; }
