// EVENTLOG.BIN as an independent reader sees it after our writes.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "dispatch/log/log_events.h"
#include "dispatch/log/tests/log_reader.h"

namespace fs = std::filesystem;

namespace {

std::string u32(std::uint32_t value) {
  return std::string{char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
}

class EventLogFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "vllog-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    file = folder / "EVENTLOG.BIN";
  }
  void TearDown() override { fs::remove_all(folder); }

  void writeFile(const std::string& content) {
    std::ofstream(file, std::ios::binary) << content;
  }

  // One record of a fixed payload size: a numbered text and a 1000-byte block.
  static eventRecord* numbered(int number) {
    auto* record = new eventRecord;
    record->setHeader(2, 5, 3);
    char text[16];
    std::snprintf(text, sizeof text, "record %04d", number);
    static const std::string block(1000, 'b');
    record->appendFields(1, text, 4, int(block.size()), block.data(), 0);
    return record;
  }

  fs::path folder, file;
};

TEST_F(EventLogFile, FirstEventMakesTheHeaderAndOneRecord) {
  eventLog log(file.string());
  eventRecord record;
  record.setHeader(3, 2, 3);
  record.appendFields(1, "InitInstance OK", 0);
  auto before = std::uint32_t(std::time(nullptr));
  ASSERT_EQ(log.write(&record), 1);

  readLog read = readWithPython(file);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.magic, "LBSM");
  EXPECT_EQ(read.readOffset, 12u);
  EXPECT_EQ(read.writeOffset, 12u + record.length + 8);
  EXPECT_EQ(read.size, read.writeOffset);
  ASSERT_EQ(read.records.size(), 1u);
  EXPECT_EQ(read.records[0].category, 3u);
  EXPECT_EQ(read.records[0].code, 2u);
  EXPECT_EQ(read.records[0].level, 3u);
  EXPECT_EQ(read.records[0].fields, "InitInstance OK");
  EXPECT_LE(before, read.records[0].stamp);
  EXPECT_LE(read.records[0].stamp, before + 60);
}

TEST_F(EventLogFile, RingWrapsPastItsMaximumSize) {
  constexpr int total = 1500;
  std::uint32_t recordSize = 0;
  {
    eventLog log(file.string());
    for (int first = 0; first < total; first += 10) {
      eventRecord* chain = numbered(first);
      recordSize = chain->length + 8;
      eventRecord* last = chain;
      for (int i = first + 1; i < first + 10; ++i)
        last = last->next = numbered(i);
      ASSERT_EQ(log.write(chain), 10);
      delete chain;
    }
  }
  // Worked out by hand: the first pass holds k records; the file is cut
  // after them and writing starts again at 12. The first record of the new
  // pass covers record 0 and passes over record 1, which starts right where
  // it ends; each later one covers one more.
  const std::uint32_t k = (1048576 - 12) / recordSize;
  const std::uint32_t again = total - k;
  readLog read = readWithPython(file);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.magic, "LBSM");
  EXPECT_EQ(read.size, 12 + std::uint64_t(k) * recordSize);
  EXPECT_EQ(read.writeOffset, 12 + again * recordSize);
  EXPECT_EQ(read.readOffset, 12 + (again + 1) * recordSize);
  ASSERT_EQ(read.records.size(), std::size_t(total - (again + 1)));
  for (std::size_t i = 0; i < read.records.size(); ++i) {
    char expected[32];
    std::snprintf(expected, sizeof expected, "record %04zu|bytes:1000", again + 1 + i);
    ASSERT_EQ(read.records[i].fields, expected) << i;
  }
}

TEST_F(EventLogFile, WhatIsNotALogIsReplaced) {
  struct Case {
    const char* name;
    std::string content;
  } cases[] = {
      {"other magic", "MSBL" + u32(12) + u32(12) + std::string(100, 'x')},
      {"short header", "LBS"},
      {"write offset past the end", "LBSM" + u32(12) + u32(500) + std::string(40, '\0')},
      {"read offset inside the header", "LBSM" + u32(4) + u32(12)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(c.content);
    eventLog log(file.string());
    eventRecord record;
    record.appendFields(1, "fresh", 0);
    ASSERT_EQ(log.write(&record), 1);
    readLog read = readWithPython(file);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.magic, "LBSM");
    EXPECT_EQ(read.readOffset, 12u);
    EXPECT_EQ(read.size, 12u + record.length + 8);
    ASSERT_EQ(read.records.size(), 1u);
    EXPECT_EQ(read.records[0].fields, "fresh");
  }
}

TEST_F(EventLogFile, ExistingLogIsContinued) {
  {
    eventLog log(file.string());
    eventRecord record;
    record.appendFields(1, "one", 0);
    log.write(&record);
  }
  eventLog log(file.string());
  eventRecord record;
  record.appendFields(1, "two", 0);
  ASSERT_EQ(log.write(&record), 1);
  readLog read = readWithPython(file);
  ASSERT_TRUE(read.ok) << read.error;
  ASSERT_EQ(read.records.size(), 2u);
  EXPECT_EQ(read.records[1].fields, "two");
}

TEST_F(EventLogFile, DamagedRecordLengthStartsANewLog) {
  // The read offset lies ahead of the write offset on a record of length 0:
  // moving it over the records the next one covers can never advance.
  for (std::uint32_t damaged : {0u, 7u}) {
    SCOPED_TRACE(damaged);
    std::string content = "LBSM" + u32(100) + u32(12) + std::string(88, 'o') + u32(damaged) +
                          u32(0) + std::string(200, 'o');
    writeFile(content);
    auto writing = std::async(std::launch::async, [&] {
      eventLog log(file.string());
      eventRecord record;
      record.appendFields(1, std::string(120, 'n').c_str(), 0);
      return log.write(&record);
    });
    if (writing.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
      ADD_FAILURE() << "the write does not end";
      std::_Exit(1);
    }
    EXPECT_EQ(writing.get(), 1);
    readLog read = readWithPython(file);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.readOffset, 12u);
    EXPECT_EQ(read.size, read.writeOffset);
    ASSERT_EQ(read.records.size(), 1u);
    EXPECT_EQ(read.records[0].fields, std::string(120, 'n'));
  }
}

TEST_F(EventLogFile, RecordLongerThanTheRingIsRefused) {
  eventLog log(file.string());
  // Payload: a 16-byte header, an empty text (2) and a block (5 + n); the
  // largest record that fits has a payload of 1 MiB - 20 bytes.
  std::string block(1048576 - 20 - 23 + 1, 'z');
  eventRecord fits, tooLong;
  ASSERT_TRUE(fits.appendFields(1, "", 4, int(block.size() - 1), block.data(), 0));
  ASSERT_TRUE(tooLong.appendFields(1, "", 4, int(block.size()), block.data(), 0));
  ASSERT_EQ(fits.length, 1048576u - 20);
  EXPECT_EQ(log.write(&tooLong), 0);
  EXPECT_EQ(log.write(&fits), 1);
  readLog read = readWithPython(file);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.size, 1048576u);
  ASSERT_EQ(read.records.size(), 1u);
}

TEST_F(EventLogFile, FileThatCannotBeOpenedLosesTheEvent) {
  fs::create_directories(file);  // a folder in the file's place
  eventLog log(file.string());
  eventRecord record;
  EXPECT_EQ(log.write(&record), -1);
}

TEST_F(EventLogFile, ThreadsNeverInterleave) {
  eventLog log(file.string());
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&log, t] {
      for (int i = 0; i < 100; ++i) {
        eventRecord record;
        record.appendFields(2, t, 0);
        record.appendFields(1, std::to_string(t * 1000 + i).c_str(), 0);
        log.write(&record);
      }
    });
  for (auto& thread : threads)
    thread.join();
  readLog read = readWithPython(file);
  ASSERT_TRUE(read.ok) << read.error;
  ASSERT_EQ(read.records.size(), 400u);
  int next[4] = {0, 0, 0, 0};
  for (const auto& record : read.records) {
    int number = std::stoi(record.fields);
    EXPECT_EQ(number % 1000, next[number / 1000]++);
  }
}

TEST_F(EventLogFile, ThresholdFromTheProfileSettings) {
  fs::create_directories(folder / "DAT");
  std::u16string profile = folder.u16string();
  struct Case {
    const char* settings;
    int expectedRecords;  // of one level-1 and one level-2 event
  } cases[] = {{nullptr, 1}, {"[LOG]\r\nSEVERITY=3\r\n", 2}, {"[LOG]\r\nSEVERITY=0\r\n", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings ? c.settings : "no settings file");
    fs::remove(file);
    fs::remove(folder / "DAT" / "VARLEKLT.DAT");
    if (c.settings)
      std::ofstream(folder / "DAT" / "VARLEKLT.DAT") << c.settings;
    setupEventLogIn(profile + u"\\");
    ASSERT_NE(theEventLog(), nullptr);
    EXPECT_EQ(theEventLog()->path(), folder.string() + "\\EVENTLOG.BIN");
    logEvent(theEventLog(), 1, 4, 7, 1, "serious", 0);
    logEvent(theEventLog(), 2, 2, 4, 1, "%0 / %1", 1, "", 1, "ltypeshp.shx", 0);
    releaseEventLog();
    readLog read = readWithPython(file);
    if (c.expectedRecords == 0) {
      EXPECT_FALSE(fs::exists(file));
      continue;
    }
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.records.size(), std::size_t(c.expectedRecords));
    EXPECT_EQ(read.records[0].fields, "serious");
    if (c.expectedRecords == 2) {
      EXPECT_EQ(read.records[1].fields, "%0 / %1||ltypeshp.shx");
    }
  }
  logEvent(theEventLog(), 1, 1, 1, 1, "no log", 0);  // no log: dropped
}

}  // namespace
