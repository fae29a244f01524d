// The host program's test plug-in: a command that draws a box on its own
// layer, a LISP function that greets, and a LISP command that draws a
// circle from the user's answers.
#include <string>

#include "gcdb/gcads.h"
#include "gced/GcEdCommandStack.h"
#include "gced/GcRxModule.h"
#include "gced/gced.h"

namespace {

void boxCommand() {
  gds_resbuf* layer = gcutBuildList(RTSTR, u"_-LAYER", RTSTR, u"_M", RTSTR, u"VLT_BOX", RTSTR, u"", 0);
  gcedCmdS(layer);
  gcutRelRb(layer);
  gds_point a, b;
  if (gcedGetPoint(nullptr, u"First corner:", a) != RTNORM) return;
  if (gcedGetCorner(a, u"Opposite corner:", b) != RTNORM) return;
  gds_point c1 = {b[0], a[1], 0}, c3 = {a[0], b[1], 0};
  gds_resbuf* box = gcutBuildList(RTDXF0, u"LWPOLYLINE", 100, u"AcDbEntity", 100, u"AcDbPolyline", 90, 4,
                                  70, 1, 10, a, 10, c1, 10, b, 10, c3, 0);
  if (gcdbEntMake(box) != RTNORM) gcutPrintf(u"VLTEST: the box could not be made\n");
  gcutRelRb(box);
}

void onInit() {
  getCommandStack()->addCommand(u"VLTEST", u"_VLTBOX", u"KRABICE", GCRX_CMD_MODAL, boxCommand);
  gcedDefun(u"vlt-hello", 0);
  gcedDefun(u"c:vltcircle", 1);
  gcutPrintf(u"VLTEST %s\n", u"initialised");
}

void onLoadDrawing() { gcutPrintf(u"VLTEST: drawing loaded\n"); }

void onUnload() { getCommandStack()->removeGroup(u"VLTEST"); }

void nothing() {}

int onInvokeLisp() {
  switch (gcedGetFunCode()) {
    case 0: {
      const gds_resbuf* a = gcedGetArgs();
      std::u16string name = a && a->restype == RTSTR ? a->resval.rstring : u"světe";
      gcedRetStr((u"Ahoj, " + name + u"!").c_str());
      return RTNORM;
    }
    case 1: {
      gds_point centre;
      gds_real radius;
      if (gcedGetPoint(nullptr, u"Centre:", centre) != RTNORM) return RTERROR;
      gcedInitGet(RSG_NONULL | RSG_NOZERO | RSG_NONEG, nullptr);
      if (gcedGetDist(centre, u"Radius:", &radius) != RTNORM) return RTERROR;
      gds_resbuf* circle = gcutBuildList(RTDXF0, u"CIRCLE", 8, u"VLT_CIRCLES", 10, centre, 40, radius, 0);
      int rc = gcdbEntMake(circle);
      gcutRelRb(circle);
      gcedRetVoid();
      return rc == RTNORM ? RTNORM : RTERROR;
    }
    default:
      return RTERROR;
  }
}

}  // namespace

VL_EXPORT void* gcrxCreateModuleObject(HINSTANCE* instance) {
  return getRxModule(*instance, onInit, onUnload, onLoadDrawing, nothing, onInvokeLisp, nothing, nothing);
}
