#include "services/linetypes/linetype_services.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "text/text_conversion.h"
#include "platform/codepage.h"
#include "services/linetypes/linetype_host.h"

namespace {

std::unique_ptr<linetypeLibrary>& standardLibrary() {
  static std::unique_ptr<linetypeLibrary> library;
  return library;
}

std::vector<double>& keptPattern() {
  static std::vector<double> pattern;
  return pattern;
}

bool hasSeparator(const WCHAR* name) {
  for (const WCHAR* p = name; *p; ++p)
    if (*p == u'\\' || *p == u'/') return true;
  return false;
}

// A text of the file (in the thread's code page) as module text: code page
// 1250 with escapes, cut to size - 1 bytes.
void copyModuleText(const char* text, char* buffer, int size) {
  if (!buffer || size <= 0) return;
  buffer[0] = 0;
  if (!text || !*text) return;
  int units = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (units <= 0) return;
  std::u16string wide(std::size_t(units), u'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), units);
  std::string narrow(std::size_t(units) * 7, '\0');
  wideToNarrow(units, wide.data(), narrow.data(), CP_1250);
  std::string_view converted(narrow.c_str());
  std::size_t length = std::min(converted.size(), std::size_t(size - 1));
  converted.copy(buffer, length);
  buffer[length] = 0;
}

}  // namespace

linetypeLibrary* openLinetypeLibrary(const WCHAR* name) {
  if (!name) return nullptr;
  std::u16string path(name);
  if (!hasSeparator(name)) {
    std::u16string found = lookupSupportFile(name, u"SLB");
    if (found.empty()) found = lookupSupportFile(name, nullptr);
    if (!found.empty()) path = found;
  }
  auto library = std::make_unique<linetypeLibrary>();
  if (!library->load(path.c_str())) return nullptr;
  return library.release();
}

bool loadLinetypeLibrary() {
  if (standardLibrary()) return true;
  standardLibrary() = std::make_unique<linetypeLibrary>();
  const linetypeHost& host = currentLinetypeHost();
  std::u16string path = host.findStdLinetypeFile ? host.findStdLinetypeFile() : std::u16string();
  standardLibrary()->load(path.c_str());  // a failure leaves the library empty
  return true;
}

const linetypeLibrary* standardLinetypeLibrary() { return standardLibrary().get(); }

void releaseLinetypeLibrary() {
  standardLibrary().reset();
  keptPattern() = std::vector<double>();
}

bool GetStdLinetypeAt(int index, char* name, int nameSize, char* description,
                      int descriptionSize) {
  loadLinetypeLibrary();
  const auto& records = standardLibrary()->records();
  if (index < 0 || std::size_t(index) >= records.size()) return false;
  copyModuleText(records[std::size_t(index)].name, name, nameSize);
  copyModuleText(records[std::size_t(index)].description, description, descriptionSize);
  return true;
}

bool GetStdLinetypePattern(const char* name, double** pattern, unsigned* count) {
  loadLinetypeLibrary();
  std::vector<double>& kept = keptPattern();
  kept.clear();
  if (const linetypeRecord* record = standardLibrary()->find(name))
    for (const linetypeElement& element : record->elements)
      if (element.kind == kLinetypeDash) kept.push_back(element.value);
  if (pattern) *pattern = kept.empty() ? nullptr : kept.data();
  if (count) *count = unsigned(kept.size());
  return !kept.empty();
}

const char* GetLinetypeAt(linetypeLibrary* library, unsigned index, const char** description,
                          const char** remark) {
  if (description) *description = nullptr;
  if (!library || index >= library->records().size()) return nullptr;
  const linetypeRecord& record = library->records()[index];
  if (description) *description = record.description;
  if (remark) *remark = record.remark;
  return record.name;
}

void FreeLinetypeFile(linetypeLibrary* library) { delete library; }
