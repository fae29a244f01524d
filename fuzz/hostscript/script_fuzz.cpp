// The headless host's script: the input is a script, run in a new drawing
// with no plug-in loaded, as vlhost runs it. Commands of the host, answers,
// selections, jig samples and the dialog, menu, file and message box
// directives are read and applied; whatever the script asks for that does
// not come fails the run with a message, never the process.
#include <cstdint>
#include <string>
#include <string_view>

#include "gcdb/GcDbDatabase.h"
#include "gced/host.h"
#include "gced/session.h"
#include "script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto* db = new GcDbDatabase(true);
  gcdbHostApplicationServices()->setWorkingDatabase(db);
  vl::editor::Session& session = vl::editor::session();
  session.reset();
  {
    vl::hostprog::Script script(vl::hostprog::Script::fromText(text));
    session.setSource(&script);
    std::string error;
    script.run(error);
    vl::editor::finishWaitingCommands(false);
    session.setSource(nullptr);
  }
  session.reset();
  gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  return 0;
}
