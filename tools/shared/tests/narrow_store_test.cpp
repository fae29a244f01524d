// The narrow (code page 1250) build of the INI-file store: the same code,
// with the narrow calls and string lists under the plain key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/text.h"
#include "stores/narrow_stores.h"
#include "test_support.h"

namespace {

TEST(NarrowPrfStoreTest, ReadsAndWritesCodePage1250Settings) {
  auto file = vl::test::newTempFolder() / "VLTOOLS.INI";
  std::string path = vl::test::narrowPath(file);
  std::string section = vl::text::utf8ToCp1250("ŠÍŘKA");
  std::string value = vl::text::utf8ToCp1250("Čárka žluťoučká");

  prf_store store;
  ASSERT_TRUE(store.open(path.c_str(), section.c_str()));
  ASSERT_TRUE(store.setString("name", value.c_str()));
  ASSERT_TRUE(store.setInt("count", 7));
  const char* items[] = {"a", "bc"};
  ASSERT_TRUE(store.setStringList("hist", items, 2));
  // The file is code page 1250 text; the list is bytes "a\0bc\0" and the checksum.
  EXPECT_EQ(vl::test::fileBytes(file),
            std::string("[").append(section).append("]\r\n") + "name=" + value +
                "\r\ncount=7\r\nhist=610062630026\r\n");

  char* got = nullptr;
  ASSERT_TRUE(store.getString("NAME", &got, "$EMPTY$"));
  EXPECT_EQ(std::string(got), value);
  std::free(got);
  int count = 0;
  ASSERT_TRUE(store.getInt("count", &count));
  EXPECT_EQ(count, 7);
  char** list = nullptr;
  int listCount = 0;
  ASSERT_TRUE(store.getStringList("hist", &list, &listCount));
  ASSERT_EQ(listCount, 2);
  EXPECT_EQ(std::string(list[1]), "bc");
  std::free(list);

  std::ofstream(file, std::ios::binary | std::ios::app) << "gone=$EMPTY$\n";
  EXPECT_FALSE(store.getString("gone", &got, "default"));
  EXPECT_EQ(got, nullptr);
}

}  // namespace
