// Host commands from command strings.
#include <cstdlib>
#include <cstring>
#include <string>

#include "gced/gced.h"
#include "resbuf/chain.h"
#include "services/variables/command_string.h"
#include "services/variables/variable_slots.h"
#include "text/boundary_text.h"
#include "dispatch/wrappers/command_wrappers.h"
#include "dispatch/wrappers/variable_wrappers.h"
#include "text/text_conversion.h"
#include "dispatch/wrappers/host_context.h"

namespace {

// Tells the host that the next command may show its dialog.
void initDialog() {
  HostCallGuard guard;
  gcedInitDialog(1);
}

int commandEcho() {
  resbuf_16 value{};
  if (util_acedGetVar("CMDECHO", &value) != RTNORM)
    return -1;
  return value.resval.rint;
}

void setCommandEcho(short echo) {
  resbuf_16 value{};
  value.restype = RTSHORT;
  value.resval.rint = echo;
  util_acedSetVar("CMDECHO", &value);
}

// CMDNAMES, or false when it cannot be read.
bool commandNames(std::string* names) {
  resbuf_16 value{};
  if (util_acedGetVar("CMDNAMES", &value) != RTNORM)
    return false;
  *names = value.restype == RTSTR && value.resval.rstring ? value.resval.rstring : "";
  if (value.restype == RTSTR)
    std::free(value.resval.rstring);
  return true;
}

// Sends one wide text as a command; the host's result.
int sendCommand(const char* text) {
  HostCallGuard guard;
  WideArgument wide(text);
  if (!wide.get())
    return RTERROR;
  gds_resbuf rb{};
  rb.restype = RTSTR;
  rb.resval.rstring = const_cast<GcChar*>(static_cast<const GcChar*>(wide));
  return gcedCommandS(&rb);
}

}  // namespace

int ExecCommand(const char* command) { return ExecCommandEx(command, 0); }

int ExecCommandEx(const char* command, int withDialog) {
  std::string prepared = postCommandString(command);
  resbuf_16* chain = nullptr;
  resbuf_16** tail = &chain;
  for (const std::string& token : commandTokens(prepared)) {
    resbuf_16* rb = newResbufA();
    if (!rb || !(rb->resval.rstring = dupStringA(token.c_str()))) {
      freeResbufA(rb, true);
      freeResbufA(chain, true);
      return RTERROR;
    }
    rb->restype = RTSTR;
    *tail = rb;
    tail = &rb->rbnext;
  }
  if (withDialog)
    initDialog();
  int rc = util_acedCmdS(chain);
  freeResbufA(chain, true);
  return rc;
}

int ExecCommandInteractive(const char* command) {
  bool echoChanged = commandEcho() == 0;
  if (echoChanged)
    setCommandEcho(1);
  int rc = RTERROR;
  try {
    rc = sendCommand(command ? command : "");
    std::string first;
    if (rc == RTNORM && commandNames(&first) && !first.empty()) {
      // Pauses while the command still waits for input.
      for (;;) {
        rc = sendCommand("\\");
        std::string now;
        if (rc != RTNORM || !commandNames(&now) || now != first)
          break;
      }
    }
  } catch (...) {
    rc = RTERROR;
  }
  if (echoChanged)
    setCommandEcho(0);
  return rc == RTNORM ? 1 : 0;
}
