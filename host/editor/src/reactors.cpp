// The editor object, its reactors and their notifications.
#include <algorithm>
#include <vector>

#include "editor_reactors.h"
#include "gcdb/GcRxObject.h"

GCRX_DEFINE_MEMBERS(GcEditorReactor, GcRxObject, nullptr, nullptr)
GCRX_DEFINE_MEMBERS(GcEditor, GcRxObject, nullptr, nullptr)

// Plug-ins name the host's reactor class "IcEditorReactor" as the parent of
// their own; it is the reactor base they derive from.
GcRxClass* GcEditorReactor2::desc() {
  static GcRxClass* cls = [] {
    GcRxClass* c = gcrxRegisterClass(new GcRxClass(u"GcEditorReactor2", GcEditorReactor::desc()));
    if (!gcrxClassDictionary()->has(u"IcEditorReactor"))
      gcrxClassDictionary()->atPut(u"IcEditorReactor", c);
    return c;
  }();
  return cls;
}
GcRxClass* GcEditorReactor2::isA() const { return desc(); }

namespace vl::editor {
namespace {
std::vector<GcEditorReactor*>& reactors() {
  static auto* r = new std::vector<GcEditorReactor*>;
  return *r;
}
// A copy, so that a reactor may remove itself while it hears.
std::vector<GcEditorReactor*> listeners() { return reactors(); }
bool stillListening(GcEditorReactor* r) {
  return std::find(reactors().begin(), reactors().end(), r) != reactors().end();
}
}  // namespace

void notifyCommand(CommandEvent event, const GcChar* name) {
  for (GcEditorReactor* r : listeners()) {
    if (!stillListening(r)) continue;
    switch (event) {
      case CommandEvent::WillStart: r->commandWillStart(name); break;
      case CommandEvent::Ended: r->commandEnded(name); break;
      case CommandEvent::Cancelled: r->commandCancelled(name); break;
      case CommandEvent::Failed: r->commandFailed(name); break;
      case CommandEvent::Unknown: r->unknownCommand(name); break;
    }
  }
}

void notifyLisp(int which, const GcChar* expression) {
  for (GcEditorReactor* r : listeners()) {
    if (!stillListening(r)) continue;
    if (which == 0) r->lispWillStart(expression);
    else if (which == 1) r->lispEnded();
    else r->lispCancelled();
  }
}

void notifySave(bool complete, GcDbDatabase* db, const GcChar* fileName) {
  for (GcEditorReactor* r : listeners()) {
    if (!stillListening(r)) continue;
    if (complete) r->saveComplete(db, fileName);
    else r->beginSave(db, fileName);
  }
}

}  // namespace vl::editor

void GcEditor::addReactor(GcEditorReactor* reactor) {
  if (reactor && !vl::editor::stillListening(reactor)) vl::editor::reactors().push_back(reactor);
}

void GcEditor::removeReactor(GcEditorReactor* reactor) {
  std::erase(vl::editor::reactors(), reactor);
}

GcEditor* getGcEditor() {
  static GcEditor* editor = new GcEditor;
  return editor;
}
