#include "services/exports/command_sending.h"

#include <string>
#include <vector>

#include "text/text_conversion.h"
#include "gcdb/gds.h"
#include "resbuf/chain.h"
#include "services/variables/command_string.h"
#include "dispatch/wrappers/command_wrappers.h"
#include "dispatch/wrappers/host_context.h"

namespace {

std::string prepared(const char* commands) { return postCommandString(commands ? commands : ""); }

}  // namespace

void ext_send(const char* commands) {
  std::string text = prepared(commands);
  HostCallGuard guard;
  std::vector<std::string> parts;
  std::size_t feed = text.find('\n');
  if (feed == std::string::npos) parts.push_back(text);
  for (std::size_t start = 0; feed != std::string::npos; feed = text.find('\n', start)) {
    parts.push_back(text.substr(start, feed - start));
    start = feed + 1;
  }
  // One host command a part: a part sent while a command waits for input
  // answers it, so "_UNDO\n_END\n" is UNDO answered with END.
  for (const std::string& part : parts) util_command(RTSTR, part.c_str(), RTNONE);
}

void alt_send(const char* commands) {
  std::string text = prepared(commands);
  HostCallGuard guard;
  util_sendToCommandLine(text.c_str());
}
