#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/text.h"

namespace vl::test {

std::filesystem::path newTempFolder() {
  std::string pattern = (std::filesystem::path(::testing::TempDir()) / "vlshared-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  if (!made)
    throw std::runtime_error("cannot make a temporary folder");
  return made;
}

std::u16string widePath(const std::filesystem::path& path) {
  return vl::text::fromUtf8(path.string());
}

std::string narrowPath(const std::filesystem::path& path) {
  return vl::text::utf8ToCp1250(path.string());
}

std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

namespace {

class RegistryInTempFolder : public ::testing::Environment {
 public:
  void SetUp() override {
    auto registry = newTempFolder() / "registry.txt";
    setenv("VL_REGISTRY_FILE", registry.c_str(), 1);
  }
};

[[maybe_unused]] ::testing::Environment* const registryEnvironment =
    ::testing::AddGlobalTestEnvironment(new RegistryInTempFolder);

}  // namespace

}  // namespace vl::test
