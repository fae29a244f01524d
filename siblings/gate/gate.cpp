// GATE.VMX stand-in. Every GATE function takes the selection set the
// command's input goes into and answers with a code: -1 cancel, 1 the set is
// the command's input (to be erased), 2 the input is the drawing's last
// entity, anything else leaves the drawing as it is.
//
// The answer is the one set for the function's name (vl_gate_set_answer),
// else the one set for all, else the process environment value
// VL_GATE_ANSWER read as a decimal number, else 0. For the answers 1 and 2
// the drawing's last entity, when there is one, goes into the set. Every
// call is logged as "<name>\n" (vl_gate_log, vl_gate_clear).
#include <cstdlib>
#include <map>
#include <string>

#include "gate_functions.h"
#include "gcdb/gcads.h"
#include "gced/gced.h"
#include "platform/system.h"
#include "platform/win_types.h"

namespace {

struct gateState {
  std::string log;
  std::map<std::string, int> answers;
  bool hasAnswerForAll = false;
  int answerForAll = 0;
};

gateState& state() {
  static gateState s;
  return s;
}

int answerFor(const std::string& name) {
  gateState& s = state();
  if (auto found = s.answers.find(name); found != s.answers.end()) return found->second;
  if (s.hasAnswerForAll) return s.answerForAll;
  char16_t value[32] = {};
  DWORD length = GetEnvironmentVariableW(u"VL_GATE_ANSWER", value, 32);
  if (length == 0 || length >= 32) return 0;
  std::string digits(value, value + length);
  return std::atoi(digits.c_str());
}

int gate(const char* name, gds_namep set) {
  state().log += std::string(name) + "\n";
  int answer = answerFor(name);
  if ((answer == 1 || answer == 2) && set) {
    gds_name last;
    if (gcdbEntLast(last) == RTNORM) gcedSSAdd(last, set, set);
  }
  return answer;
}

}  // namespace

#define VL_GATE_EXPORT(name) \
  VL_EXPORT int name(gds_namep set) { return gate(#name, set); }
VL_GATE_FUNCTIONS(VL_GATE_EXPORT)
#undef VL_GATE_EXPORT

// The calls since the last clear, one name per line.
VL_EXPORT const char* vl_gate_log() { return state().log.c_str(); }
// Forgets the calls and the answers set.
VL_EXPORT void vl_gate_clear() { state() = gateState(); }
// The answer of one function, or of all when name is null.
VL_EXPORT void vl_gate_set_answer(const char* name, int answer) {
  if (!name) {
    state().hasAnswerForAll = true;
    state().answerForAll = answer;
    return;
  }
  state().answers[name] = answer;
}
