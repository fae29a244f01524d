// DBCONVERT.EXE stand-in: turns a schema library of the older database
// format into an SQLite library. Arguments: the source file, the output
// file. The older format here is the file of the older database engine's
// signature ("\0\1\0\0Standard Jet DB\0", 20 bytes) followed by the
// library's SQLite bytes; the output gets those bytes. Any other source
// writes nothing and ends with 1.
//
// Settings of the environment:
//   VL_DBCONVERT_LOG    a file (Linux path) that gets one line per run: the
//                       arguments after the program, each in brackets
//   VL_DBCONVERT_DELAY  milliseconds to wait before converting
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/paths.h"
#include "platform/system.h"
#include "platform/text.h"

namespace {

std::string environment(const char16_t* name) {
  char16_t buffer[1024];
  DWORD length = GetEnvironmentVariableW(name, buffer, 1024);
  if (length == 0 || length >= 1024) return {};
  return vl::text::toUtf8(std::u16string_view(buffer, length));
}

constexpr char kJetSignature[20] = {0, 1, 0, 0, 'S', 't', 'a', 'n', 'd', 'a',
                                    'r', 'd', ' ', 'J', 'e', 't', ' ', 'D', 'B', 0};

}  // namespace

VL_EXPORT int vlProgramMain(int argc, const char16_t* const* argv) {
  if (std::string log = environment(u"VL_DBCONVERT_LOG"); !log.empty()) {
    std::string line;
    for (int i = 1; i < argc; ++i) line += "[" + vl::text::toUtf8(argv[i]) + "]";
    std::ofstream(log, std::ios::app) << line << "\n";
  }
  if (std::string delay = environment(u"VL_DBCONVERT_DELAY"); !delay.empty())
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atol(delay.c_str())));
  if (argc != 3) return 2;

  std::ifstream in(vl::platform::nativePath(argv[1]), std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.size() < sizeof kJetSignature || !std::equal(kJetSignature, kJetSignature + sizeof kJetSignature, bytes.begin()))
    return 1;
  std::ofstream out(vl::platform::nativePath(argv[2]), std::ios::binary);
  out.write(bytes.data() + sizeof kJetSignature, std::streamsize(bytes.size() - sizeof kJetSignature));
  return out ? 0 : 1;
}
