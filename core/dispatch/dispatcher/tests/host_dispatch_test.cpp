// The host program end to end: it loads a plug-in carrying the dispatcher,
// runs commands of a command table from a script, and each runs through
// VLCommand (GATE.VMX loaded from the program's folder) into the runner,
// which loads the tool module and calls its export.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class HostDispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "vldispatch-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    std::ofstream(dir / "VARLEK2D.RES") << "STRING 10000 \"Modul %s nelze zavést: %s\"\n"
                                       << "STRING 10001 \"Příkaz %s nemá funkci: %s\"\n";
  }
  void TearDown() override { fs::remove_all(dir); }

  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  // Runs the host with the plug-in and a script; the session log.
  std::string runHost(const std::string& script) {
    write("session.scr", script);
    std::string command = "VL_DISPATCH_TABLE='" + (dir / "table.txt").string() + "' LtExecDir='" +
                          std::string(VL_RUN_DIR) + "' " + VL_RUN_DIR + "/vlhost --plugin " +
                          VL_RUN_DIR + "/VLDISPATCH.IRX --data-root '" + (dir / "drives").string() +
                          "' --registry '" + (dir / "registry.txt").string() + "' --script '" +
                          (dir / "session.scr").string() + "' --log '" +
                          (dir / "session.log").string() + "' 2>&1";
    FILE* p = popen(command.c_str(), "r");
    char buffer[512];
    output.clear();
    while (p && std::fgets(buffer, sizeof buffer, p)) output += buffer;
    exitCode = p ? pclose(p) : -1;
    std::ifstream in(dir / "session.log", std::ios::binary);
    std::stringstream log;
    log << in.rdbuf();
    return log.str();
  }

  fs::path dir;
  std::string output;
  int exitCode = 0;
};

TEST_F(HostDispatch, TableCommandsRunFromAScript) {
  // "Žluť" and "a:b" in code page 1250; a module that is missing and an
  // export that is missing.
  write("table.txt",
        "; the test's commands\r\n"
        "echotool.vmx ::\r\n"
        " : OZVENA : _OZVENA : VARLEK2D : vl_echo : : \x8Elu\x9D : a\\:b :\r\n"
        " : TICHO : _TICHO : VARLEK2D : vl_echo :\r\n"
        " : BEZFUNKCE : _BEZFUNKCE : VARLEK2D : vl_none :\r\n"
        "chybi.vmx ::\r\n"
        " : NIC : _NIC : VARLEK2D : vl_echo :\r\n");
  std::string log = runHost("OZVENA\nTICHO\n_OZVENA\nBEZFUNKCE\nNIC\n");
  ASSERT_EQ(exitCode, 0) << output;
  EXPECT_NE(log.find("command: OZVENA\nprint: ECHO 2: [Žluť] [a:b] \n"
                     "command: TICHO\nprint: ECHO 0: \n"
                     "command: OZVENA\nprint: ECHO 2: [Žluť] [a:b] \n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Příkaz BEZFUNKCE nemá funkci: Uvedená procedura nebyla nalezena."),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("chybi.vmx nelze zavést: Uvedený modul nebyl nalezen."), std::string::npos)
      << log;
  // GATE.VMX came from the program's folder: the commands ran.
  EXPECT_EQ(log.find("Cannot load VMX aplication"), std::string::npos) << log;
}

}  // namespace
