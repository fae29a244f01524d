#include "testsupport/host_run.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace vl::testing {

CommandRun runCommand(const std::string& command, bool joinErrors) {
  CommandRun run;
  FILE* pipe = popen((joinErrors ? command + " 2>&1" : command).c_str(), "r");
  if (!pipe)
    return run;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  int status = pclose(pipe);
  run.exitCode = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

CommandRun runHost(const std::string& arguments, const std::filesystem::path& folder,
                   const std::string& environment) {
  std::string command;
  if (!folder.empty())
    command = "cd '" + folder.string() + "' && ";
  if (!environment.empty())
    command += environment + " ";
  command += "'" + std::string(VL_RUN_DIR) + "/vlhost' " + arguments;
  return runCommand(command);
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace vl::testing
