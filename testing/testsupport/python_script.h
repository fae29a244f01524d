// The system's Python 3, for tests that check the files they write with
// python3-ezdxf or python3-shapely: a script run on its arguments.
#pragma once

#include <initializer_list>
#include <string>

#include "testsupport/host_run.h"

namespace vl::testing {

inline constexpr char kSystemPython[] = "/usr/bin/python3";

// Whether the system's Python can import the module.
bool pythonHas(const char* module);

bool haveEzdxf();

// Writes the script into `folder` and runs it with the arguments (each
// quoted); its exit code and what it printed, standard error included
// unless told.
CommandRun runPython(const std::string& folder, const std::string& script,
                     std::initializer_list<std::string> args, bool joinErrors = true);

// The same, what it printed.
std::string runPythonScript(const std::string& folder, const std::string& script,
                            std::initializer_list<std::string> args);

}  // namespace vl::testing
