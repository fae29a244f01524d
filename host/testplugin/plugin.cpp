// The host program's test plug-in: a command that draws a box on its own
// layer, a LISP function that greets, and a LISP command that draws a
// circle from the user's answers.
#include <string>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbEntity.h"
#include "gcdb/gcads.h"
#include "gced/GcEdJig.h"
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

// Drags a copy of the last entity by its base (0,0) to where the user
// clicks.
class DragCopy : public GcEdJig2 {
public:
  explicit DragCopy(GcDbEntity* copy) : m_copy(copy) {}
  ~DragCopy() override {
    if (!m_appended) delete m_copy;
  }
  DragStatus sampler() override {
    setUserInputControls(kAccept3dCoordinates);
    GcGePoint3d p;
    DragStatus st = acquirePoint(p);
    if (st != kNormal) return st;
    if (p == m_at) return kNoChange;
    m_next = p;
    return kNormal;
  }
  bool update() override {
    m_copy->transformBy(GcGeMatrix3d::translation(m_next - m_at));
    m_at = m_next;
    return true;
  }
  GcDbEntity* entity() const override { return m_copy; }
  void appended() { m_appended = true; }

private:
  GcDbEntity* m_copy;
  GcGePoint3d m_at{0, 0, 0}, m_next{0, 0, 0};
  bool m_appended = false;
};

void dragCommand() {
  gds_name last;
  GcDbObjectId id;
  GcDbEntity* source = nullptr;
  if (gcdbEntLast(last) != RTNORM || gcdbGetObjectId(id, last) != Gcad::eOk ||
      gcdbOpenGcDbEntity(source, id, GcDb::kForRead) != Gcad::eOk)
    return;
  auto* copy = GcDbEntity::cast(source->clone());
  source->close();
  if (!copy) return;
  DragCopy jig(copy);
  jig.setDispPrompt(u"Place the copy:");
  if (jig.drag() == IcEdJig::kNormal && !jig.append().isNull()) jig.appended();
}

void onInit() {
  getCommandStack()->addCommand(u"VLTEST", u"_VLTBOX", u"KRABICE", GCRX_CMD_MODAL, boxCommand);
  getCommandStack()->addCommand(u"VLTEST", u"_VLTDRAG", nullptr, GCRX_CMD_MODAL, dragCommand);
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

VL_EXPORT void gcrxGetAPIVersion(int* a, int* b, int* c, int* d) {
  *a = 3;
  *b = 8;
  *c = 1;
  *d = 0;
}
