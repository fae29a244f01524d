// The item-tree file reader on any bytes:
//   - reading never crashes, never reads outside the input, and a failure
//     comes with a message and leaves the root's children as they were;
//   - a tree read is written again, and that file reads back to the same
//     tree and the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sample_items.h"
#include "shared/items/db_item_str_arr.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

std::string dumpOf(const dbItemBase& root) {
  std::string out;
  root.dump(out, 0);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sample::registerClasses();
  dbItemBase root;
  root.appendChildren(new dbItemStrArr({"before"}));
  const std::string before = dumpOf(root);
  if (!root.loadTree(data, size)) {
    check(!root.loadError().empty(), "a failed read without a message");
    check(dumpOf(root) == before, "a failed read changed the tree");
    return 0;
  }
  std::vector<std::uint8_t> written;
  check(root.saveTree(written), "a tree read cannot be written");
  dbItemBase again;
  check(again.loadTree(written.data(), written.size()), "a written tree cannot be read");
  check(dumpOf(again) == dumpOf(root), "the tree changed on its way through a file");
  std::vector<std::uint8_t> rewritten;
  check(again.saveTree(rewritten) && rewritten == written, "writing is not stable");
  return 0;
}
