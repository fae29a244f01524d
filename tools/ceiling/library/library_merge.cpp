#include "ceiling/library/library_merge.h"

#include <memory>
#include <string>

#include "ceiling/library/beam_items.h"
#include "ceiling/library/library_files.h"
#include "ceiling/library/panel_items.h"

namespace {

// The classes the merge compares, with the property that keys an item
// among its siblings (1 the name, 3 a panel's mark).
const char* const kMergedClasses[] = {
    panelsTypeItem::className, panelsItem::className,   fillingTypeItem::className,
    fillingItem::className,    prefaTypeBeam::className, prefaBeam::className,
    steelTypeBeam::className,  steelBeam::className,
};
const int kNameKeys[] = {1, 1, 1, 1, 1, 1, 1, 1};

const char* const kActionClasses[] = {panelsTypeItem::className, panelsItem::className};
const int kActionKeys[] = {1, 3};

bool endsWithSeparator(const std::string& path) {
  return !path.empty() && (path.back() == '\\' || path.back() == '/');
}

}  // namespace

int mergeCeilingLibrary(HWND, const char* source, const char* destination, int kind,
                        const Export2D* table) {
  const ceilingLibraryKind* library = ceilingLibrary(kind);
  if (!library)
    return kMergeNotCeiling;
  registerCeilingLibraryClasses(kind);
  std::unique_ptr<dbItemBase> sourceTree(newCeilingLibraryRoot(kind));
  std::unique_ptr<dbItemBase> destinationTree(newCeilingLibraryRoot(kind));
  if (!sourceTree || !destinationTree)
    return kMergeFailed;

  if (!source || !*source)
    return kMergeNoSource;
  std::string sourcePath = source;
  if (endsWithSeparator(sourcePath))
    sourcePath += library->fileName;

  std::string destinationPath;
  if (!destination || !*destination) {
    std::string folder;
    if (!ceilingLibraryFolder(table, kind, folder))
      return kMergeNoFolder;
    destinationPath = ceilingLibraryPath(folder, kind);
  } else {
    destinationPath = destination;
    if (endsWithSeparator(destinationPath))
      destinationPath += library->fileName;
  }

  switch (readCeilingLibraryFile(*sourceTree, sourcePath)) {
    case libraryFileStatus::ok: break;
    case libraryFileStatus::missing:
    case libraryFileStatus::openFailed: return kMergeNoSource;
    default: return kMergeSourceUnreadable;
  }
  switch (readCeilingLibraryFile(*destinationTree, destinationPath)) {
    case libraryFileStatus::ok:
    case libraryFileStatus::missing: break;
    default: return kMergeDestinationUnreadable;
  }

  bool actions = kind == kCeilingActionPanelsLibrary;
  bool merged = actions ? destinationTree->mergeProperties(sourceTree.get(), kActionClasses,
                                                           kActionKeys, 2, true)
                        : destinationTree->mergeProperties(sourceTree.get(), kMergedClasses,
                                                           kNameKeys, 8, true);
  if (!merged)
    return kMergeFailed;
  if (writeCeilingLibraryFile(*destinationTree, destinationPath) != libraryFileStatus::ok)
    return kMergeFailed;
  return kMergeDone;
}
