#include "testsupport/python_script.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace vl::testing {

bool pythonHas(const char* module) {
  std::string command = std::string(kSystemPython) + " -c 'import " + module + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

bool haveEzdxf() {
  static const bool have = pythonHas("ezdxf");
  return have;
}

CommandRun runPython(const std::string& folder, const std::string& script,
                     std::initializer_list<std::string> args, bool joinErrors) {
  // A file name of its own: tests running at once often share one folder
  // (the test framework's temporary one), and one script must never run
  // another's checks.
  std::string path = folder + "/check-XXXXXX.py";
  int fd = ::mkstemps(path.data(), 3);
  if (fd < 0) return CommandRun{-1, "cannot create a script in " + folder};
  ::close(fd);
  std::ofstream(path) << script;
  std::string command = std::string(kSystemPython) + " '" + path + "'";
  for (const std::string& arg : args) command += " '" + arg + "'";
  CommandRun run = runCommand(command, joinErrors);
  ::unlink(path.c_str());
  return run;
}

std::string runPythonScript(const std::string& folder, const std::string& script,
                            std::initializer_list<std::string> args) {
  return runPython(folder, script, args).output;
}

}  // namespace vl::testing
