// Reading a saved drawing back with ezdxf through the system's python3.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

inline bool haveEzdxf() {
  static int state = -1;
  if (state < 0) state = std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0 ? 1 : 0;
  return state == 1;
}

// Runs the script with the drawing's path as its argument; its output.
inline std::string runEzdxf(const std::filesystem::path& folder, const std::string& script,
                            const std::filesystem::path& drawing) {
  std::filesystem::path file = folder / "check.py";
  std::ofstream(file) << "import sys, ezdxf\ndoc = ezdxf.readfile(sys.argv[1])\nmsp = doc.modelspace()\n"
                      << script;
  std::string command = "/usr/bin/python3 " + file.string() + " '" + drawing.string() + "' 2>&1";
  FILE* p = popen(command.c_str(), "r");
  if (!p) return {};
  std::string out;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}
