// A system variable's name typed as a command: the host asks for the new
// value (Enter keeps the current one) and sets it.
#include <cstdlib>
#include <string>

#include "gcdb/gcads.h"
#include "gced/gced.h"
#include "editor_internal.h"
#include "host_commands.h"

namespace vl::editor {

bool isSystemVariable(const std::u16string& name) {
  gds_resbuf value{};
  if (gcedGetVar(name.c_str(), &value) != RTNORM) return false;
  if (value.restype == RTSTR) std::free(value.resval.rstring);
  return true;
}

int variableCommand(const std::u16string& name) {
  gds_resbuf value{};
  if (gcedGetVar(name.c_str(), &value) != RTNORM) return RTERROR;
  GcChar answer[512];
  std::u16string prompt = u"Enter new value for " + name + u":";
  int rc = gcedGetString(1, prompt.c_str(), answer, 512);
  if (rc != RTNORM || !answer[0]) {
    if (value.restype == RTSTR) std::free(value.resval.rstring);
    return rc == RTCAN ? RTCAN : RTNORM;
  }
  std::string text(answer, answer + std::char_traits<char16_t>::length(answer));
  gds_resbuf next = value;
  switch (value.restype) {
    case RTSHORT: next.resval.rint = static_cast<short>(std::strtol(text.c_str(), nullptr, 10)); break;
    case RTLONG: next.resval.rlong = static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 10)); break;
    case RTREAL: next.resval.rreal = std::strtod(text.c_str(), nullptr); break;
    case RTSTR: next.resval.rstring = answer; break;
    default:
      session().log(LogEntry::Error, name + u" cannot be set from the command line");
      return RTERROR;
  }
  rc = gcedSetVar(name.c_str(), &next);
  if (value.restype == RTSTR) std::free(value.resval.rstring);
  if (rc != RTNORM) session().log(LogEntry::Error, u"Invalid value for " + name);
  return rc == RTNORM ? RTNORM : RTERROR;
}

}  // namespace vl::editor
