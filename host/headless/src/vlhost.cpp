// The headless host: plays the CAD host for the product on this machine.
// It loads plug-ins as the host does, opens a drawing (or starts a new one),
// runs a script of commands and answers, and saves the drawing.
//
//   vlhost [--plugin FILE]... [--program-folder DIR] [--data-root DIR]
//          [--registry FILE] [--drawing FILE] [--script FILE]
//          [--output FILE] [--log FILE] [--picture FILE] [--picture-size WxH]
//
// With no options at all it runs the bundled example. Exit 0 when the
// script ran to its end, 1 with a message naming the script line when it
// did not, 2 for wrong options.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gcdb/GcDbDatabase.h"
#include "gced/GcApDocument.h"
#include "gced/GcRxModule.h"
#include "gced/host.h"
#include "gced/session.h"
#include "platform/afx/dialog_driver.h"
#include "platform/modules.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/system.h"
#include "platform/ui.h"
#include "picture.h"
#include "script.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  std::vector<std::string> plugins;
  std::string programFolder, dataRoot, registry, drawing, script, output, log, picture;
  int pictureWidth = 800, pictureHeight = 600;
};

const char kUsage[] =
    "usage: vlhost [--plugin FILE]... [--program-folder DIR] [--data-root DIR]\n"
    "              [--registry FILE] [--drawing FILE] [--script FILE]\n"
    "              [--output FILE] [--log FILE] [--picture FILE] [--picture-size WxH]\n"
    "With no options: the bundled example.\n";

std::u16string wide(const std::string& s) { return vl::text::fromUtf8(s); }

int fail(const std::string& what) {
  std::fprintf(stderr, "vlhost: %s\n", what.c_str());
  return 1;
}

bool parseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (i + 1 >= argc) return false;
    std::string v = argv[++i];
    if (a == "--plugin") o.plugins.push_back(v);
    else if (a == "--program-folder") o.programFolder = v;
    else if (a == "--data-root") o.dataRoot = v;
    else if (a == "--registry") o.registry = v;
    else if (a == "--drawing") o.drawing = v;
    else if (a == "--script") o.script = v;
    else if (a == "--output") o.output = v;
    else if (a == "--log") o.log = v;
    else if (a == "--picture") o.picture = v;
    else if (a == "--picture-size") {
      int w = 0, h = 0;
      char rest = 0;
      if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &rest) != 2) return false;
      o.pictureWidth = w;
      o.pictureHeight = h;
    } else return false;
  }
  return true;
}

// The bundled example: its script beside the sources, its drawing and log
// in the build folder's example/ folder; the plug-in vlcore.irx over the
// product layout the build puts beside the modules (drive C: in drives/c,
// the registry in registry.txt).
void bundledExample(const char* argv0, Options& o) {
  fs::path run = fs::absolute(argv0).lexically_normal().parent_path();
  o.plugins = {(run / "vlcore.irx").string()};
  o.dataRoot = (run / "drives").string();
  o.registry = (run / "registry.txt").string();
  o.script = std::string(VL_EXAMPLES_DIR) + "/hello/hello.scr";
  o.output = (run.parent_path() / "example" / "hello.dxf").string();
  o.log = (run.parent_path() / "example" / "hello.log").string();
}

struct Plugin {
  HMODULE module = nullptr;
  GcRxModule* object = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parseOptions(argc, argv, o)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (argc == 1) bundledExample(argv[0], o);
  for (const std::string* p : {&o.output, &o.log, &o.picture})
    if (!p->empty() && fs::absolute(*p).has_parent_path()) fs::create_directories(fs::absolute(*p).parent_path());

  if (!o.registry.empty()) vl::platform::setRegistryFile(o.registry);
  if (!o.dataRoot.empty()) SetEnvironmentVariableW(u"VL_DRIVE_ROOT", vl::text::fromUtf8(o.dataRoot).c_str());
  if (!o.programFolder.empty()) {
    std::u16string path = vl::text::fromUtf8(fs::absolute(o.programFolder).string());
    DWORD size = GetEnvironmentVariableW(u"VL_MODULE_PATH", nullptr, 0);
    if (size > 1) {
      std::u16string old(size, u'\0');
      old.resize(GetEnvironmentVariableW(u"VL_MODULE_PATH", old.data(), size));
      if (!old.empty()) path += u":" + old;
    }
    SetEnvironmentVariableW(u"VL_MODULE_PATH", path.c_str());
  }
  vl::editor::Session& session = vl::editor::session();
  session.setLogFile(o.log);
  vl::platform::setMainWindow(vl::platform::createWindowHandle());

  // The drawing.
  auto* db = new GcDbDatabase(o.drawing.empty());
  if (!o.drawing.empty()) {
    std::u16string path = wide(fs::absolute(o.drawing).string());
    if (db->readDwgFile(path.c_str()) != Gcad::eOk)
      return fail("cannot read the drawing " + o.drawing);
  }
  gcdbHostApplicationServices()->setWorkingDatabase(db);
  if (GcApDocument* doc = curDoc(); doc && !o.drawing.empty())
    doc->setFileName(wide(fs::absolute(o.drawing).string()));

  // The plug-ins, as the host loads them.
  std::vector<Plugin> plugins;
  for (const std::string& file : o.plugins) {
    Plugin p;
    p.module = LoadLibraryW(wide(file).c_str());
    if (!p.module) return fail("cannot load the plug-in " + file);
    auto create = reinterpret_cast<GcRxCreateModuleObjectFn>(
        reinterpret_cast<void (*)()>(GetProcAddress(p.module, "gcrxCreateModuleObject")));
    if (!create) return fail("the plug-in " + file + " has no gcrxCreateModuleObject");
    // The interface version the plug-in was made for, when it tells.
    using VersionFn = void (*)(int*, int*, int*, int*);
    if (auto version = reinterpret_cast<VersionFn>(
            reinterpret_cast<void (*)()>(GetProcAddress(p.module, "gcrxGetAPIVersion")))) {
      int v[4] = {0, 0, 0, 0};
      version(&v[0], &v[1], &v[2], &v[3]);
      session.log(vl::editor::LogEntry::Note, wide(file + " is made for the interface " + std::to_string(v[0]) + "." +
                                                   std::to_string(v[1]) + "." + std::to_string(v[2]) + "." +
                                                   std::to_string(v[3])));
    }
    HINSTANCE instance = p.module;
    p.object = static_cast<GcRxModule*>(create(&instance));
    if (!p.object) return fail("the plug-in " + file + " made no module object");
    vl::editor::sendModuleMessage(p.object, vl::editor::ModuleMessage::Initialise);
    plugins.push_back(p);
  }
  for (const Plugin& p : plugins) vl::editor::sendModuleMessage(p.object, vl::editor::ModuleMessage::LoadDrawing);

  // The script.
  std::string error;
  bool ran = true;
  if (!o.script.empty()) {
    std::vector<vl::hostprog::ScriptLine> lines;
    if (!vl::hostprog::Script::load(o.script, lines)) return fail("cannot read the script " + o.script);
    vl::hostprog::Script script(std::move(lines));
    session.setSource(&script);
    ran = script.run(error);
    session.setSource(nullptr);
  }

  // A command still waiting for input when the script ended is cancelled.
  vl::editor::finishWaitingCommands(false);

  // What the user saw besides the command line.
  for (const auto& box : vl::platform::headlessUi().boxes())
    session.log(vl::editor::LogEntry::Note, u"message box \"" + box.caption + u"\": " + box.text + u" -> " +
                                                 wide(std::to_string(box.answer)));
  for (const auto& request : vl::platform::shellRequests())
    session.log(vl::editor::LogEntry::Note, u"shell " + wide(vl::platform::describeShellRequest(request)));
  for (const auto& d : vl::afx::dialogLog())
    session.log(vl::editor::LogEntry::Note, u"dialog " + wide(std::to_string(d.id)) + u" \"" + d.caption +
                                                 u"\" -> " + wide(std::to_string(d.result)));

  if (ran && !o.output.empty()) {
    std::u16string out = wide(fs::absolute(o.output).lexically_normal().string());
    if (db->saveAs(out.c_str()) != Gcad::eOk) {
      ran = false;
      error = "cannot save the drawing to " + o.output;
    } else {
      session.log(vl::editor::LogEntry::Note, u"drawing saved to " + out);
    }
  }

  if (ran && !o.picture.empty()) {
    std::string why;
    std::string file = fs::absolute(o.picture).lexically_normal().string();
    if (!vl::hostprog::writeDrawingPicture(file, o.pictureWidth, o.pictureHeight, why)) {
      ran = false;
      error = "the picture of the drawing: " + why;
    } else {
      session.log(vl::editor::LogEntry::Note, u"picture of the drawing written to " + wide(file));
    }
  }

  for (auto it = plugins.rbegin(); it != plugins.rend(); ++it) {
    vl::editor::sendModuleMessage(it->object, vl::editor::ModuleMessage::Unload);
    delete it->object;
    FreeLibrary(it->module);
  }
  gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  if (!ran) return fail(error);
  if (!o.output.empty()) std::printf("vlhost: drawing saved to %s\n", fs::absolute(o.output).lexically_normal().c_str());
  return 0;
}
