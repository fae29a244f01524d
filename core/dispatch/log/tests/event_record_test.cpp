// The payload bytes of event records, worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "dispatch/log/event_record.h"

namespace {

std::string bytes(const eventRecord& record) {
  return std::string(reinterpret_cast<const char*>(record.data), record.length);
}

std::string u32(DWORD value) {
  return std::string{char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
}

std::string header(DWORD category, DWORD code, DWORD level, DWORD count) {
  return u32(category) + u32(code) + u32(level) + u32(count);
}

// A record of category 2, code 5, level 3 with the fields given; the
// bytes and whether append succeeded.
template <class... Values>
std::pair<bool, std::string> build(int firstType, Values... values) {
  eventRecord record;
  record.setHeader(2, 5, 3);
  bool appended = record.appendFields(firstType, values...);
  return {appended, bytes(record)};
}

TEST(EventRecord, FieldsAsTheyAreStored) {
  const char blob[3] = {'\x01', '\0', '\xff'};
  const char* none = nullptr;
  struct Case {
    const char* name;
    std::pair<bool, std::string> built;
    bool appended;
    std::string payload;
  } cases[] = {
      {"text", build(1, "%0 / %1", 1, "SLB", 0), true,
       header(2, 5, 3, 2) + "\x01%0 / %1" + '\0' + "\x01SLB" + '\0'},
      {"null text", build(1, none, 0), true, header(2, 5, 3, 1) + '\x01' + '\0'},
      {"named value", build(3, "n", 0x01020304, 0), true,
       header(2, 5, 3, 1) + "\x03n" + '\0' + u32(0x01020304)},
      {"null named value", build(3, none, 7, 0), true,
       header(2, 5, 3, 1) + '\x03' + '\0' + u32(7)},
      {"mixed", build(1, "t", 2, -1, 4, 3, blob, 0), true,
       header(2, 5, 3, 3) + "\x01t" + '\0' + '\x02' + u32(0xFFFFFFFF) + '\x04' + u32(3) +
           std::string(blob, 3)},
      {"value first", build(2, 5, 0), false, header(2, 5, 3, 0)},
      {"unknown type", build(1, "a", 9, 0), false, header(2, 5, 3, 1) + "\x01" "a" + '\0'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.built.first, c.appended) << c.name;
    EXPECT_EQ(c.built.second, c.payload) << c.name;
  }
}

TEST(EventRecord, AppendStartsAgainAndGrows) {
  eventRecord record;
  record.setHeader(4, 7, 1);
  ASSERT_TRUE(record.appendFields(1, "first", 1, "second", 0));
  std::string long_(600, 'x');
  ASSERT_TRUE(record.appendFields(1, long_.c_str(), 0));
  EXPECT_EQ(bytes(record), header(4, 7, 1, 1) + '\x01' + long_ + '\0');
  EXPECT_GE(record.capacity, record.length);
  EXPECT_EQ(record.capacity % 256, 16u);  // grown from 16 in steps of 256
}

TEST(EventRecord, TooLongFieldKeepsEarlierOnes) {
  eventRecord record;
  std::string huge(2 * 1048576, 'y');
  EXPECT_FALSE(record.appendFields(1, "kept", 4, int(huge.size()), huge.data(), 0));
  EXPECT_EQ(bytes(record), header(0, 0, 0, 1) + "\x01kept" + '\0');
}

TEST(EventRecord, ADeepChainIsFreedWithItsHeadUnderTheLeakCheck) {
  auto* head = new eventRecord;
  eventRecord* at = head;
  for (int i = 0; i < 100000; ++i)  // deep enough to overflow a recursive release
    at = at->next = new eventRecord;
  // Only the sanitizer build tells: its leak check finds what the release
  // left, and its stack check a recursion too deep.
  delete head;
}

}  // namespace
