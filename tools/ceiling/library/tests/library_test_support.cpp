#include "library_test_support.h"

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new ceilingtest::LibraryEnvironment);

}  // namespace
