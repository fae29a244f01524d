// The system's Python 3, for tests that check the files they write with
// python3-ezdxf or python3-shapely: a script run on its arguments.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <string>

namespace vl::testing {

inline constexpr char kSystemPython[] = "/usr/bin/python3";

// Whether the system's Python can import the module.
inline bool pythonHas(const char* module) {
  std::string command = std::string(kSystemPython) + " -c 'import " + module + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

inline bool haveEzdxf() {
  static const bool have = pythonHas("ezdxf");
  return have;
}

// Writes the script into `folder` and runs it with the arguments (each
// quoted); what it printed, standard error included.
inline std::string runPythonScript(const std::string& folder, const std::string& script,
                                   std::initializer_list<std::string> args) {
  std::string path = folder + "/check.py";
  std::ofstream(path) << script;
  std::string command = std::string(kSystemPython) + " '" + path + "'";
  for (const std::string& arg : args) command += " '" + arg + "'";
  command += " 2>&1";
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

}  // namespace vl::testing
