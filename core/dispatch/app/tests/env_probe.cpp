// A plug-in for the life-cycle tests, loaded by the headless host beside
// vlcore.irx: its LISP functions answer what the host and the process
// environment hold, so a script can show what vlcore published.
//   (vlprobe-env "NAME")   the host's environment value, nil when none
//   (vlprobe-penv "NAME")  the process environment value, nil when unset
#include <string>

#include "gcdb/gcads.h"
#include "gced/GcRxModule.h"
#include "gced/gced.h"
#include "platform/system.h"

namespace {

void onInit() {
  gcedDefun(u"vlprobe-env", 0);
  gcedDefun(u"vlprobe-penv", 1);
}

void nothing() {}

int onInvokeLisp() {
  const gds_resbuf* a = gcedGetArgs();
  if (!a || a->restype != RTSTR) return RTERROR;
  const GcChar* name = a->resval.rstring;
  GcChar value[4096] = {0};
  switch (gcedGetFunCode()) {
    case 0:
      if (gcedGetEnv(name, value, 4096) != RTNORM) return gcedRetNil();
      return gcedRetStr(value);
    case 1:
      if (GetEnvironmentVariableW(name, value, 4096) == 0) return gcedRetNil();
      return gcedRetStr(value);
    default:
      return RTERROR;
  }
}

}  // namespace

VL_EXPORT void* gcrxCreateModuleObject(HINSTANCE* instance) {
  return getRxModule(*instance, onInit, nothing, nothing, nothing, onInvokeLisp, nothing, nothing);
}
