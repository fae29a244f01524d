#include "ceiling/export/ceiling_db_export.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "ceiling/library/beam_items.h"
#include "ceiling/library/library_files.h"
#include "platform/afx/afx.h"
#include "platform/mfc.h"
#include "shared/rb/rb_chain.h"
#include "table/find_export2d.h"

namespace {

bool sameNameNoCase(const std::string& a, const char* b) {
  return CStringA(a.c_str()).CompareNoCase(b ? b : "") == 0;
}

// The field of the kind's library; null for another kind.
dbItemBase** libraryField(ceilingDbExport& record, int kind) {
  switch (kind) {
    case kCeilingPrefaLibrary:
      return reinterpret_cast<dbItemBase**>(&record.prefaLibrary);
    case kCeilingSteelLibrary:
      return reinterpret_cast<dbItemBase**>(&record.steelLibrary);
    case kCeilingFillingLibrary:
      return reinterpret_cast<dbItemBase**>(&record.fillingLibrary);
    default:
      return nullptr;
  }
}

// The library of the kind, read on first use; null when it cannot be.
dbItemBase* loadedLibrary(ceilingDbExport& record, int kind) {
  dbItemBase** field = libraryField(record, kind);
  if (!field)
    return nullptr;
  if (*field)
    return *field;
  for (int k : {kCeilingSteelLibrary, kCeilingPrefaLibrary, kCeilingFillingLibrary})
    registerCeilingLibraryClasses(k);
  std::string folder;
  if (!ceilingLibraryFolder(findExport2D(), kind, folder))
    folder.clear();
  std::unique_ptr<dbItemBase> root(newCeilingLibraryRoot(kind));
  if (!root || readCeilingLibraryFile(*root, ceilingLibraryPath(folder, kind)) !=
                   libraryFileStatus::ok)
    return nullptr;
  *field = root.release();
  return *field;
}

void releaseLibraries(ceilingDbExport* record, int flag) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (!record || flag < 1)
    return;
  for (int kind : {kCeilingPrefaLibrary, kCeilingSteelLibrary, kCeilingFillingLibrary}) {
    dbItemBase** field = libraryField(*record, kind);
    delete *field;
    *field = nullptr;
  }
}

void freeChains(resbuf_16** chains, int count) {
  if (!chains)
    return;
  for (int i = 0; i < count; ++i)
    rbFree(chains[i]);
  std::free(chains);
}

bool lookupShape(ceilingDbExport* record, int kind, const char* groupName, const char* itemName,
                 resbuf_16*** chains, int* count, double* minX, double* minY, double* maxX,
                 double* maxY) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (chains)
    *chains = nullptr;
  if (count)
    *count = 0;
  for (double* value : {minX, minY, maxX, maxY})
    if (value)
      *value = 0;
  if (!record)
    return false;
  dbItemBase* root = loadedLibrary(*record, kind);
  if (!root)
    return false;
  const dbItem* group = root->firstChild();
  while (group) {
    const auto* item = dynamic_cast<const ceilingLibItem*>(group);
    if (item && sameNameNoCase(item->name(), groupName))
      break;
    group = group->next();
  }
  const ceilingLibElement* element = nullptr;
  for (const dbItem* child = group ? group->firstChild() : nullptr; child && !element;
       child = child->next()) {
    const auto* candidate = dynamic_cast<const ceilingLibElement*>(child);
    if (candidate && sameNameNoCase(candidate->name(), itemName))
      element = candidate;
  }
  if (!element)
    return true;
  shapeBlock shape;
  element->effectiveShape(shape);
  GcGePoint2d low, high;
  element->effectiveExtents(low, high);
  if (shape.empty())
    return true;
  std::vector<T_rb_container> decoded;
  shape.chains(decoded);
  std::vector<const resbuf_16*> heads;
  for (const T_rb_container& chain : decoded)
    if (chain.head())
      heads.push_back(chain.head());
  if (heads.empty() || !chains || !count)
    return true;
  auto** array = static_cast<resbuf_16**>(std::calloc(heads.size(), sizeof(resbuf_16*)));
  if (!array)
    return true;
  for (std::size_t i = 0; i < heads.size(); ++i)
    array[i] = rbCopy(heads[i]);
  *chains = array;
  *count = int(heads.size());
  if (minX)
    *minX = low.x;
  if (minY)
    *minY = low.y;
  if (maxX)
    *maxX = high.x;
  if (maxY)
    *maxY = high.y;
  return true;
}

}  // namespace

namespace ceilingexport {

bool construct(ceilingDbExport* record, int version) {
  if (!record || version < 1)
    return false;
  record->prefaLibrary = nullptr;
  record->steelLibrary = nullptr;
  record->fillingLibrary = nullptr;
  record->constructor = &construct;
  record->releaseLibraries = &releaseLibraries;
  record->lookupShape = &lookupShape;
  record->freeChains = &freeChains;
  return version == 1;
}

}  // namespace ceilingexport
