#include "text/boundary_text.h"

#include <cstdlib>
#include <cstring>

#include "text/text_conversion.h"
#include "platform/codepage.h"
#include "platform/text.h"

WideArgument::WideArgument(const char* narrow) {
  if (!narrow) return;
  std::size_t n = std::strlen(narrow) + 1;
  if (!wideArgumentFits(n)) return;
  WCHAR* buffer = inline_;
  if (n > kInlineUnits) {
    heap_ = static_cast<WCHAR*>(std::malloc(n * sizeof(WCHAR)));
    if (!heap_) return;
    buffer = heap_;
  }
  wide_ = narrowToWide(static_cast<int>(n), buffer, narrow, CP_1250);
}

WideArgument::~WideArgument() { std::free(heap_); }

NarrowResult::NarrowResult(const WCHAR* wide) {
  if (!wide) return;
  std::size_t n = vl::text::wideLength(wide) + 1;
  if (!narrowResultFits(n)) return;
  char* buffer = inline_;
  if (7 * n > kInlineBytes) {
    heap_ = static_cast<char*>(std::malloc(7 * n));
    if (!heap_) return;
    buffer = heap_;
  }
  narrow_ = wideToNarrow(static_cast<int>(n), wide, buffer, CP_1250);
}

NarrowResult::~NarrowResult() { std::free(heap_); }
