// LISP functions: registrations by module, calls through the module's
// invoke callback, and the values the function returns.
#include <cstdlib>
#include <map>
#include <vector>

#include "editor_internal.h"
#include "editor_reactors.h"
#include "gcdb/gcads.h"
#include "gced/gced.h"
#include "lisp_internal.h"

namespace vl::editor {
namespace {

struct Function {
  GcRxModule* module;
  short code;
};
std::map<std::u16string, Function>& functions() {
  static auto* f = new std::map<std::u16string, Function>;
  return *f;
}
GcRxModule* g_current = nullptr;

struct Call {
  short code = -1;
  gds_resbuf* args = nullptr;
  gds_resbuf* result = nullptr;
  bool returned = false;
};
std::vector<Call> g_calls;

void setResult(gds_resbuf* rb) {
  if (g_calls.empty()) {
    gcutRelRb(rb);
    return;
  }
  gcutRelRb(g_calls.back().result);
  g_calls.back().result = rb;
  g_calls.back().returned = true;
}

}  // namespace

void setCurrentModule(GcRxModule* module) { g_current = module; }
GcRxModule* currentModule() { return g_current; }

bool hasLispFunction(const std::u16string& name) { return functions().count(upper(name)) != 0; }

int invokeLisp(const std::u16string& name, const gds_resbuf* args, gds_resbuf** result) {
  if (result) *result = nullptr;
  auto it = functions().find(upper(name));
  if (it == functions().end() || !it->second.module || !it->second.module->invokeLisp) {
    session().log(LogEntry::Error, u"no function definition: " + name);
    return RTERROR;
  }
  Function f = it->second;
  std::u16string expression = u"(" + name + u")";
  notifyLisp(0, expression.c_str());
  g_calls.push_back({f.code, gcutCopyRb(args), nullptr, false});
  GcRxModule* previous = g_current;
  g_current = f.module;
  int rc = f.module->invokeLisp();
  g_current = previous;
  Call call = g_calls.back();
  g_calls.pop_back();
  gcutRelRb(call.args);
  if (rc == RTERROR || rc == RTCAN) {
    gcutRelRb(call.result);
    notifyLisp(2, nullptr);
    session().log(LogEntry::Error, u"function " + name + u" answered an error");
    return RTERROR;
  }
  notifyLisp(1, nullptr);
  if (result) *result = call.returned ? call.result : gcutNewRb(RTNIL);
  else gcutRelRb(call.result);
  return RTNORM;
}

void forgetModule(GcRxModule* module) {
  std::erase_if(functions(), [module](const auto& f) { return f.second.module == module; });
}

void resetLisp() {
  functions().clear();
  g_calls.clear();
  g_current = nullptr;
}

}  // namespace vl::editor

using namespace vl::editor;

int gcedDefun(const GcChar* name, short code) {
  if (!name || !*name || code < 0) return RTERROR;
  functions()[upper(name)] = {currentModule(), code};
  return RTNORM;
}

int gcedUndef(const GcChar* name, short code) {
  auto it = functions().find(upper(name ? name : u""));
  if (it == functions().end() || it->second.code != code) return RTERROR;
  functions().erase(it);
  return RTNORM;
}

int gcedGetFunCode() { return g_calls.empty() ? -1 : g_calls.back().code; }
gds_resbuf* gcedGetArgs() { return g_calls.empty() ? nullptr : g_calls.back().args; }

int gcedRetVoid() { setResult(gcutNewRb(RTVOID)); return RTNORM; }
int gcedRetNil() { setResult(gcutNewRb(RTNIL)); return RTNORM; }
int gcedRetT() { setResult(gcutNewRb(RTT)); return RTNORM; }
int gcedRetStr(const GcChar* text) { setResult(gcutBuildList(RTSTR, text, 0)); return RTNORM; }
int gcedRetReal(gds_real value) { setResult(gcutBuildList(RTREAL, value, 0)); return RTNORM; }
int gcedRetInt(int value) { setResult(gcutBuildList(RTSHORT, value, 0)); return RTNORM; }
int gcedRetPoint(const gds_point point) { setResult(gcutBuildList(RT3DPOINT, point, 0)); return RTNORM; }
int gcedRetName(const gds_name name, int type) { setResult(gcutBuildList(type, name, 0)); return RTNORM; }
int gcedRetList(const gds_resbuf* list) {
  gds_resbuf* lb = gcutNewRb(RTLB);
  lb->rbnext = gcutCopyRb(list);
  gds_resbuf** tail = &lb->rbnext;
  while (*tail) tail = &(*tail)->rbnext;
  *tail = gcutNewRb(RTLE);
  setResult(lb);
  return RTNORM;
}
