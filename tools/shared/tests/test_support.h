// Temporary folders for the tests of the shared library; the registry of
// every test process lives in one of them (set before the first test runs).
#pragma once

#include <filesystem>
#include <string>

namespace vl::test {

// A new empty folder under the test framework's temporary folder.
std::filesystem::path newTempFolder();

// A Linux path as the product's wide and narrow path texts.
std::u16string widePath(const std::filesystem::path& path);
std::string narrowPath(const std::filesystem::path& path);

// The whole file as bytes.
std::string fileBytes(const std::filesystem::path& path);

}  // namespace vl::test
