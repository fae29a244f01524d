#include "services/exports/command_sending.h"

#include <string>

#include "gcdb/gds.h"
#include "services/variables/command_string.h"
#include "wrappers/command_wrappers.h"
#include "wrappers/host_context.h"

namespace {

std::string prepared(const char* commands) { return postCommandString(commands ? commands : ""); }

}  // namespace

void ext_send(const char* commands) {
  std::string text = prepared(commands);
  HostCallGuard guard;
  std::string copy = text;
  std::size_t feed = copy.find('\n');
  if (feed == std::string::npos) {
    util_command(RTSTR, copy.c_str(), RTNONE);
    return;
  }
  std::size_t start = 0;
  for (; feed != std::string::npos; feed = copy.find('\n', start)) {
    std::string part = copy.substr(start, feed - start);
    util_command(RTSTR, part.c_str(), RTNONE);
    start = feed + 1;
  }
}

void alt_send(const char* commands) {
  std::string text = prepared(commands);
  HostCallGuard guard;
  util_sendToCommandLine(text.c_str());
}
