// The product's layout in a temporary folder, for the tests that run the
// shipped plug-ins in the headless host as a user would: program/ with the
// modules named (links to the run folder's) and the program folder's own
// files (config.ini, VARLEK2D.RES), drives/ with the two data roots, and
// registry.txt. The folder goes with the object.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vl::testing {

class ProductLayout {
 public:
  // The modules of the run folder to put into program/.
  static std::vector<std::string> coreModules();  // vlcore.irx, VARLEK2D.ARX, GATE.VMX, LAUNCH.VMX
  static std::vector<std::string> toolModules();  // the core's and vltools.vmx with vltools.vlr
  explicit ProductLayout(const std::vector<std::string>& modules = coreModules());
  ~ProductLayout();
  ProductLayout(const ProductLayout&) = delete;
  ProductLayout& operator=(const ProductLayout&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path program() const { return folder_ / "program"; }
  // The user's profile folder and the common folder (drive C:).
  std::filesystem::path profileFolder() const;
  std::filesystem::path commonFolder() const;
  // Adds a module of the run folder to program/ (a link).
  void addModule(const std::string& name) const;
  // Replaces the common folder's regCmds.dat by the table written in its
  // source form (UTF-8), signed with the build's key as the product's is.
  // False, with the signing tool's output in `error`, when signing fails.
  bool setCommandTable(const std::string& source, std::string& error) const;

  struct Run {
    int exitCode = -1;   // -1: not a normal exit (a crash)
    std::string output;  // standard output and error
    std::string log;     // the session log
  };
  // Runs vlhost with program/vlcore.irx over the layout: the script, its
  // session log, the drawing saved to drawing.dxf. `arguments` come after
  // the host's own (more plug-ins, --drawing ...), `environment` before the
  // program ("NAME='value' ...").
  Run run(const std::string& script, const std::string& arguments = {},
          const std::string& environment = {}) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace vl::testing
