// The other process of the lock tests: the profile root comes as the first
// argument; each line "<kind> <flags>" on standard input is answered with
// LockLibrary's result on standard output; "exit" releases every lock and
// ends; at the end of input the process ends and its static clean-up
// releases them.
#include <cstdio>
#include <iostream>
#include <string>

#include "library_fixture.h"
#include "services/libraries/library_slots.h"

int main(int argc, char** argv) {
  if (argc < 2)
    return 2;
  useProfileRoot(argv[1]);
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line == "exit") {
      releaseLibraryLocks();
      return 0;
    }
    int kind = 0, flags = 0;
    if (std::sscanf(line.c_str(), "%d %d", &kind, &flags) != 2)
      return 3;
    std::cout << LockLibrary(kind, flags) << std::endl;
  }
  return 0;
}
