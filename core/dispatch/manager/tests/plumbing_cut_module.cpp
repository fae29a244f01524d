// A plumbing-cut module for the tests: Kvz2Manager answers VL_TEST_RESULT
// (0 when unset) and hands out the bytes of VL_TEST_ITEMS (hex, none when
// unset) through the part-database library's allocator.
#include <cstdlib>
#include <string>

#include "dispatch/manager/manager_hooks.h"
#include "kvzdbase/kvz_database.h"
#include "platform/system.h"
#include "platform/text.h"

namespace {

std::string environment(const char16_t* name) {
  char16_t buffer[256];
  DWORD length = GetEnvironmentVariableW(name, buffer, 256);
  return length && length < 256 ? vl::text::toUtf8(std::u16string_view(buffer, length)) : std::string();
}

}  // namespace

VL_EXPORT int Kvz2Manager(kvzDatabase::Database*, plumbingItems* items) {
  std::string hex = environment(u"VL_TEST_ITEMS");
  if (std::size_t count = hex.size() / 2) {
    items->data = kvzDatabase::Helper::vlArraySharedAllocator_byte::constructArray(count);
    items->count = items->data ? count : 0;
    for (std::size_t i = 0; items->data && i < count; ++i)
      items->data[i] = static_cast<unsigned char>(std::strtoul(hex.substr(2 * i, 2).c_str(), nullptr, 16));
  }
  return std::atoi(environment(u"VL_TEST_RESULT").c_str());
}
