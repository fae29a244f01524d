// The XML parser on any bytes (the first byte chooses the code page: none,
// 1250 or UTF-8):
//   - a document that loads keeps the model's invariants;
//   - what the writer makes of it, in both forms, loads again and keeps
//     them, and writing that again gives a document that loads.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "shared/xml/xml_entity.h"
#include "shared/xml/xml_file.h"
#include "shared/xml/xml_parse.h"

namespace {

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_xml: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 1u << 20) return 0;
  static const int codePages[] = {0, 1250, 65001};
  int codePage = codePages[data[0] % 3];
  const char* bytes = reinterpret_cast<const char*>(data + 1);
  xmlPtr doc(xmlParseDocument(bytes, size - 1, codePage));
  if (!doc) return 0;
  check(xmlValidate(doc.get()), "a loaded document keeps the invariants");
  for (bool compact : {false, true}) {
    std::string written = xmlSaveToBytes(doc.get(), 0, compact);
    xmlPtr again(xmlParseDocument(written.data(), written.size(), 0));
    check(again != nullptr, "what is written loads again");
    check(xmlValidate(again.get()), "a written document keeps the invariants");
    std::string twice = xmlSaveToBytes(again.get(), 0, compact);
    xmlPtr third(xmlParseDocument(twice.data(), twice.size(), 0));
    check(third != nullptr, "what is written twice loads again");
  }
  return 0;
}
