// The event log opening an existing EVENTLOG.BIN and writing on it. The
// first byte gives the number of records to write (low 4 bits, plus one) and
// their payload size (32 bytes and the high 4 bits in steps of 16); the rest is the
// file as it lies before the first write. The ring is 4 KiB so that writes
// wrap often.
//   - every write ends and appends every record;
//   - afterwards the header holds "LBSM", both offsets lie in 12 ... file
//     length, the write offset within the ring;
//   - the last record written ends at the write offset and is live.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "dispatch/log/event_log.h"

namespace {

constexpr DWORD ringSize = 4096;

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

const std::filesystem::path& logFile() {
  static const std::filesystem::path file = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-eventlog-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
      std::abort();
    return std::filesystem::path(pattern) / "EVENTLOG.BIN";
  }();
  return file;
}

std::uint32_t valueAt(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i)
    value = value << 8 | std::uint8_t(bytes[at + i]);
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1)
    return 0;
  int records = (data[0] & 0x0F) + 1;
  std::size_t payload = 32 + 16 * (data[0] >> 4);
  const auto& file = logFile();
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
  }
  std::string block(payload - 16 - 2 - 5, 'f');
  {
    eventLog log(file.string(), ringSize);
    for (int i = 0; i < records; ++i) {
      eventRecord record;
      record.setHeader(1, 2, 3);
      record.appendFields(1, "", 4, int(block.size()), block.data(), 0);
      check(log.write(&record) == 1, "a record is written");
    }
  }
  std::ifstream in(file, std::ios::binary);
  std::string after((std::istreambuf_iterator<char>(in)), {});
  check(after.size() >= 12 && after.compare(0, 4, "LBSM") == 0, "the header");
  std::uint32_t readOffset = valueAt(after, 4), writeOffset = valueAt(after, 8);
  check(readOffset >= 12 && readOffset <= after.size(), "the read offset");
  check(writeOffset >= 12 && writeOffset <= after.size() && writeOffset <= ringSize,
        "the write offset");
  std::uint32_t recordSize = std::uint32_t(payload + 8);
  check(writeOffset >= 12 + recordSize && valueAt(after, writeOffset - recordSize) == recordSize,
        "the last record ends at the write offset");
  if (readOffset < writeOffset)
    check(writeOffset - readOffset >= recordSize, "the last record is live");
  return 0;
}
