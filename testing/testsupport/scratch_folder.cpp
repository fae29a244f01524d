// Every test process works in a temporary folder of its own, made before the
// first test and removed with everything in it when the process ends. The
// test framework's temporary folder (TEST_TMPDIR) and the system's (TMPDIR,
// which the headless host and other child processes inherit) both point
// into it, so that fixtures that copy modules or drawings there leave
// nothing behind, however they clean up.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

class ScratchFolder {
 public:
  ScratchFolder() {
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/vltest-XXXXXX";
    if (!mkdtemp(pattern.data())) {
      std::perror("no temporary folder for the tests");
      return;
    }
    folder_ = pattern;
    owner_ = getpid();
    setenv("TMPDIR", folder_.c_str(), 1);
    setenv("TEST_TMPDIR", folder_.c_str(), 1);
  }
  ~ScratchFolder() {
    // A forked child (a death test) that exits normally runs this too: only
    // the process that made the folder removes it.
    if (folder_.empty() || getpid() != owner_) return;
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

 private:
  std::string folder_;
  pid_t owner_ = 0;
};

const ScratchFolder scratch;

}  // namespace
