// Reading a saved drawing back with ezdxf through the system's python3.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/python_script.h"

using vl::testing::haveEzdxf;

// Runs the script with the drawing's path as its argument; its output.
inline std::string runEzdxf(const std::filesystem::path& folder, const std::string& script,
                            const std::filesystem::path& drawing) {
  return vl::testing::runPythonScript(
      folder.string(), "import sys, ezdxf\ndoc = ezdxf.readfile(sys.argv[1])\nmsp = doc.modelspace()\n" + script,
      {drawing.string()});
}
