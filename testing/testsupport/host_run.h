// Running programs from tests: a shell command with its output, and the
// headless host program vlhost of the run folder.
#pragma once

#include <filesystem>
#include <string>

namespace vl::testing {

struct CommandRun {
  int exitCode = -1;   // the program's exit code; -1 when it did not exit
  std::string output;  // standard output (and standard error when joined)
};

// Runs `command` with the shell; standard error joined to standard output
// unless told.
CommandRun runCommand(const std::string& command, bool joinErrors = true);

// Runs <run folder>/vlhost with the arguments (already quoted as the shell
// needs them): from `folder` when one is given, with `environment` ("NAME='value'
// ...") before the program.
CommandRun runHost(const std::string& arguments, const std::filesystem::path& folder = {},
                   const std::string& environment = {});

// The whole file as bytes; empty when it cannot be read.
std::string readFile(const std::filesystem::path& file);

}  // namespace vl::testing
