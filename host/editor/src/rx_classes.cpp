// Classes that plug-ins make at run time, linked to their parents by name.
#include "gced/rxclass.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

#include "editor_internal.h"
#include "gced/GcEditorReactor.h"

namespace {

struct Made {
  std::u16string parent;
  std::u16string dxfName, appName;
  GcRxCreateFn create;
};
std::map<GcRxClass*, Made>& made() {
  static auto* m = new std::map<GcRxClass*, Made>;
  return *m;
}

GcRxClass* lookup(const std::u16string& name) {
  // The editor's own classes are known before any plug-in names them.
  static GcRxClass* editorClasses = GcEditorReactor2::desc();
  (void)editorClasses;
  GcRxObject* o = gcrxClassDictionary()->at(name.c_str());
  return o && o->isKindOf(GcRxClass::desc()) ? static_cast<GcRxClass*>(o) : nullptr;
}

}  // namespace

GcRxClass* newGcRxClass(const GcChar* className, const GcChar* parentClassName, int,
                        GcRxCreateFn create, const GcChar* dxfName, const GcChar* appName) {
  if (!className || !*className) return nullptr;
  if (GcRxClass* existing = lookup(className)) return existing;
  std::u16string parentName = parentClassName ? parentClassName : u"";
  GcRxClass* parent = lookup(parentName);
  auto* cls = new GcRxClass(className, parent ? parent : GcRxObject::desc(), dxfName, create, appName);
  gcrxRegisterClass(cls);
  made()[cls] = {parentName, dxfName ? dxfName : u"", appName ? appName : u"", create};
  return cls;
}

void gcrxBuildClassHierarchy() {
  for (auto& [cls, m] : made()) {
    GcRxClass* parent = lookup(m.parent);
    if (!parent || parent == cls->myParent() || parent->isDerivedFrom(cls)) continue;
    // The class keeps its address (callers hold it): it is made again in
    // place under its new parent. Classes made here carry no extensions
    // before the tree is built.
    std::u16string name = cls->name();
    cls->~GcRxClass();
    new (cls) GcRxClass(name.c_str(), parent, m.dxfName.c_str(), m.create, m.appName.c_str());
  }
}

void deleteGcRxClass(GcRxClass* cls) {
  auto it = made().find(cls);
  if (it == made().end()) return;
  GcRxDictionary* dict = gcrxClassDictionary();
  if (dict->at(cls->name()) == cls) dict->remove(cls->name());
  made().erase(it);
  delete cls;
}

void gcrx_abort(const GcChar* format, ...) {
  std::string text = vl::editor::utf8(format ? format : u"");
  vl::editor::session().log(vl::editor::LogEntry::Error, u"runtime abort: " + vl::editor::wide(text));
  std::fprintf(stderr, "runtime abort: %s\n", text.c_str());
  std::abort();
}
