// The package loader on any bytes taken as an archive:
//   - a package that loads keeps the model's invariants, and its parts are
//     parsed parts, in list order;
//   - saving it gives an archive that loads again with the same parts.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "shared/xml/xml_entity.h"
#include "shared/xml/xml_package.h"

namespace {

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_xml_package: %s\n", what);
    std::abort();
  }
}

// A folder of the run's own in the temporary folder (TMPDIR), removed when
// the run ends.
struct scratchFolder {
  scratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-package-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path = pattern;
  }
  ~scratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

std::string scratch(const char* name) {
  static const scratchFolder folder;
  return folder.path + "/" + name;
}

int partCount(const XMLentity* root) {
  int count = 0;
  for (const XMLentity* c = root->child; c; c = c->next) ++count;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1u << 20) return 0;
  const std::string in = scratch("in.cuix");
  const std::string out = scratch("out.cuix");
  if (FILE* f = std::fopen(in.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
  } else {
    return 0;
  }
  if (XMLentity* root = xmlLoadPackage(in.c_str(), 0)) {
    check(root->name == nullptr && root->payload && root->payload->kind == extraData::kindZlib, "root");
    // The root has no name; the wrappers under it keep the invariants.
    check(!root->child || xmlValidate(root->child), "invariants");
    int parts = partCount(root);
    check(parts <= kPackageEntryCount, "part count");
    if (xmlSavePackage(out.c_str(), root, 0) == 0) {
      XMLentity* again = xmlLoadPackage(out.c_str(), 0);
      check(again != nullptr, "a saved package loads again");
      check(partCount(again) == parts, "the same parts");
      xmlDelete(again);
    }
    xmlDelete(root);
  }
  std::remove(in.c_str());
  std::remove(out.c_str());
  return 0;
}
