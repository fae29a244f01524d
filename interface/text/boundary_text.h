// Text at the host boundary: every host wrapper turns a narrow argument into
// a wide temporary and a wide result into a narrow temporary, for code page
// 1250 with escapes (text_conversion.h).
//
//   WideArgument name(narrowName);      // host call takes name.get()
//   NarrowResult value(hostResult);     // copy value.get() to the caller
//
// A null text stays null. A text too long for the host's 32-bit sizes gives
// null as well: with n = length + 1, a wide argument needs 2n bytes and a
// narrow result 7n bytes, each within a signed 32-bit size. Short texts are
// converted into a buffer inside the object (on the wrapper's stack); longer
// ones into a heap buffer released with the object. When that buffer cannot
// be allocated the temporary is null too.
#pragma once

#include <cstddef>

#include "platform/win_types.h"

// Largest n (units, terminator included) for each direction.
inline constexpr std::size_t kMaxWideArgumentUnits = 1073741823;   // 2n <= 2^31 - 1
inline constexpr std::size_t kMaxNarrowResultUnits = 306783378;    // 7n <= 2^31 - 1

constexpr bool wideArgumentFits(std::size_t n) { return n <= kMaxWideArgumentUnits; }
constexpr bool narrowResultFits(std::size_t n) { return n <= kMaxNarrowResultUnits; }

// A narrow argument as a wide temporary.
class WideArgument {
 public:
  explicit WideArgument(const char* narrow);
  ~WideArgument();
  WideArgument(const WideArgument&) = delete;
  WideArgument& operator=(const WideArgument&) = delete;

  const WCHAR* get() const { return wide_; }
  operator const WCHAR*() const { return wide_; }

 private:
  static constexpr std::size_t kInlineUnits = 512;
  WCHAR* wide_ = nullptr;
  WCHAR* heap_ = nullptr;
  WCHAR inline_[kInlineUnits];
};

// A wide result as a narrow temporary.
class NarrowResult {
 public:
  explicit NarrowResult(const WCHAR* wide);
  ~NarrowResult();
  NarrowResult(const NarrowResult&) = delete;
  NarrowResult& operator=(const NarrowResult&) = delete;

  const char* get() const { return narrow_; }
  operator const char*() const { return narrow_; }

 private:
  static constexpr std::size_t kInlineBytes = 2048;
  char* narrow_ = nullptr;
  char* heap_ = nullptr;
  char inline_[kInlineBytes];
};
