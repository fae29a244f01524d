#include "testsupport/python_script.h"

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
  std::string path = folder + "/check.py";
  std::ofstream(path) << script;
  std::string command = std::string(kSystemPython) + " '" + path + "'";
  for (const std::string& arg : args) command += " '" + arg + "'";
  return runCommand(command, joinErrors);
}

std::string runPythonScript(const std::string& folder, const std::string& script,
                            std::initializer_list<std::string> args) {
  return runPython(folder, script, args).output;
}

}  // namespace vl::testing
