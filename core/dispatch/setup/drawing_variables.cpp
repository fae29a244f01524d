#include "dispatch/setup/drawing_variables.h"

#include <cstdlib>
#include <string>

#include "dispatch/dispatcher/dispatcher_hooks.h"
#include "resbuf/resbuf16.h"
#include "dispatch/wrappers/input_wrappers.h"
#include "dispatch/wrappers/variable_wrappers.h"

namespace {

constexpr std::size_t kEnvValueBytes = 260;

bool readReal(const char* name, double& value) {
  resbuf_16 rb{};
  if (util_acedGetVar(name, &rb) != RTNORM || rb.restype != RTREAL) return false;
  value = rb.resval.rreal;
  return true;
}

}  // namespace

double getRealVariable(const char* name) {
  double value = 0;
  return readReal(name, value) ? value : 0.0;
}

void setRealVariable(double value, const char* name) {
  resbuf_16 rb{};
  rb.restype = RTREAL;
  rb.resval.rreal = value;
  util_acedSetVar(name, &rb);
}

int getIntegerVariable(const char* name) {
  resbuf_16 rb{};
  if (util_acedGetVar(name, &rb) != RTNORM) return 0;
  if (rb.restype == RTREAL) return static_cast<int>(rb.resval.rreal);
  if (rb.restype == RTSHORT) return rb.resval.rint;
  if (rb.restype == RTLONG) return rb.resval.rlong;
  return 0;
}

double queryArea() { return getRealVariable("AREA"); }
double queryPerimeter() { return getRealVariable("PERIMETER"); }

int saveOsmode() {
  resbuf_16 rb{};
  if (util_acedGetVar("OSMODE", &rb) != RTNORM) return 0;
  if (rb.restype == RTSHORT) return rb.resval.rint;
  if (rb.restype == RTLONG) return rb.resval.rlong;
  return 0;
}

void restoreOsmode(int value) {
  resbuf_16 rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<short>(value);
  util_acedSetVar("OSMODE", &rb);
}

const double* queryViewCenter() {
  static double centre[3] = {0, 0, 0};
  resbuf_16 rb{};
  if (util_acedGetVar("VIEWCTR", &rb) != RTNORM ||
      (rb.restype != RTPOINT && rb.restype != RT3DPOINT))
    return centre;
  const double user[3] = {rb.resval.rpoint[0], rb.resval.rpoint[1], 0.0};
  double world[3] = {user[0], user[1], 0.0};
  if (util_ucs2wcs(world, user, 0)) {
    centre[0] = world[0];
    centre[1] = world[1];
    centre[2] = world[2];
  }
  return centre;
}

long getTableType() {
  std::string value = theDispatcherHooks().readHostEnv("TBL_TYPE", kEnvValueBytes);
  return std::atol(value.c_str());
}
