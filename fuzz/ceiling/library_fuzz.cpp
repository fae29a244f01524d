// A ceiling library file on any bytes; the first byte picks the library
// kind (16 + byte % 5), the rest is the file:
//   - reading never crashes and never reads outside the input; a failure
//     leaves the root's children as they were;
//   - a tree read is written again, reads back to the same tree and is
//     written to the same bytes;
//   - the items read answer their property, sibling and shape operations,
//     and the tree merges into an empty library and into itself.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ceiling/library/library_files.h"
#include "ceiling/library/library_item.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

std::string dumpOf(const dbItem& root) {
  std::string out;
  root.dump(out, 0);
  return out;
}

const char* const kNames[] = {"panelsTypeItem", "panelsItem", "fillingTypeItem", "fillingItem",
                              "prefaTypeBeam",  "prefaBeam",  "steelTypeBeam",   "steelBeam"};
const int kKeys[] = {1, 1, 1, 1, 1, 1, 1, 1};

void exercise(const dbItem* first) {
  for (const dbItem* item = first; item; item = item->next()) {
    dbValue value;
    for (int i = -1; i <= item->propertyCount() + 1; ++i)
      item->getProperty(i, value);
    for (const dbItem* other = first; other; other = other->next())
      item->acceptsSibling(other);
    if (const auto* element = dynamic_cast<const ceilingLibElement*>(item)) {
      shapeBlock shape;
      GcGePoint2d minimum, maximum;
      element->effectiveShape(shape);
      element->effectiveExtents(minimum, maximum);
      std::vector<T_rb_container> chains;
      shape.chains(chains);
    }
    item->canDelete();
    exercise(item->firstChild());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1)
    return 0;
  registerAllCeilingLibraryClasses();
  const int kind = kCeilingPrefaLibrary + data[0] % 5;
  std::unique_ptr<dbItemBase> root(newCeilingLibraryRoot(kind));
  const std::string before = dumpOf(*root);
  if (!root->loadTree(data + 1, size - 1)) {
    check(!root->loadError().empty(), "a failed read without a message");
    check(dumpOf(*root) == before, "a failed read changed the tree");
    return 0;
  }
  std::vector<std::uint8_t> written;
  check(root->saveTree(written), "a tree read cannot be written");
  std::unique_ptr<dbItemBase> again(newCeilingLibraryRoot(kind));
  check(again->loadTree(written.data(), written.size()), "a written tree cannot be read");
  check(dumpOf(*again) == dumpOf(*root), "the tree changed on its way through a file");
  std::vector<std::uint8_t> rewritten;
  check(again->saveTree(rewritten) && rewritten == written, "writing is not stable");

  exercise(root->firstChild());
  std::unique_ptr<dbItemBase> merged(newCeilingLibraryRoot(kind));
  check(merged->mergeProperties(root.get(), kNames, kKeys, 8, true), "a merge into an empty tree failed");
  check(again->mergeProperties(root.get(), kNames, kKeys, 8, true), "a merge into itself failed");
  return 0;
}
