// The slide cache: one entry per lower-cased path, each file read once,
// failures remembered, and one copy shared by several threads.
#include <gtest/gtest.h>

#include <thread>

#include "slide_bytes.h"
#include "shared/slides/slide_cache.h"
#include "test_files.h"

using slidetest::Bytes;
using slidetest::SlideBytes;

namespace {

class SlideCacheTest : public ::testing::Test {
protected:
  void SetUp() override { folder_ = slidetest::newTempFolder(); }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  // The path of a file in the test's folder, as the product spells it.
  std::string path(const std::string& name) const { return (folder_ / name).string(); }
  std::filesystem::path folder_;
};

}  // namespace

TEST_F(SlideCacheTest, APathInAnyCaseIsOneEntryReadOnce) {
  // Mkdtemp's folder name has capitals too: the whole lower-cased path is
  // opened, and resolves without regard to case.
  slidetest::writeFile(folder_ / "Door.SLD", SlideBytes().vector(0, 0, 1, 1).end().bytes);
  slidetest::writeFile(folder_ / "Doors.SLB", slidetest::library({{"Single", SlideBytes().end().bytes}}));

  vlAdeskSLD::Cache cache;
  vlAdeskSLD::Slide* slide = cache.slideFromFile(path("Door.SLD").c_str());
  vlAdeskSLD::Library* library = cache.library(path("Doors.SLB").c_str());
  ASSERT_NE(slide, nullptr);
  ASSERT_NE(library, nullptr);
  // Gone from the disk, still served, from any spelling of the path.
  std::filesystem::remove(folder_ / "Door.SLD");
  std::filesystem::remove(folder_ / "Doors.SLB");
  EXPECT_EQ(cache.slideFromFile(path("door.sld").c_str()), slide);
  EXPECT_EQ(cache.slideFromFile(path("DOOR.sld").c_str()), slide);
  EXPECT_EQ(cache.library(path("doors.slb").c_str()), library);
  vlAdeskSLD::Slide* single = cache.slideFromLibrary(path("DOORS.slb").c_str(), "SINGLE");
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single, library->findSlide("single"));
  EXPECT_EQ(cache.slideFromLibrary(path("doors.slb").c_str(), "double"), nullptr);
  // The two kinds of file are kept apart.
  EXPECT_EQ(cache.library(path("door.sld").c_str()), nullptr);
}

TEST_F(SlideCacheTest, AFailureIsRememberedForTheCachesLife) {
  vlAdeskSLD::Cache cache;
  EXPECT_EQ(cache.library(path("menu.slb").c_str()), nullptr);
  EXPECT_EQ(cache.slideFromFile(path("door.sld").c_str()), nullptr);
  slidetest::writeFile(folder_ / "menu.slb", slidetest::library({{"A", SlideBytes().end().bytes}}));
  slidetest::writeFile(folder_ / "door.sld", SlideBytes().end().bytes);
  EXPECT_EQ(cache.library(path("MENU.SLB").c_str()), nullptr);
  EXPECT_EQ(cache.slideFromLibrary(path("menu.slb").c_str(), "A"), nullptr);
  EXPECT_EQ(cache.slideFromFile(path("door.sld").c_str()), nullptr);
  // A new cache reads them.
  vlAdeskSLD::Cache fresh;
  EXPECT_NE(fresh.slideFromLibrary(path("menu.slb").c_str(), "a"), nullptr);
  EXPECT_NE(fresh.slideFromFile(path("door.sld").c_str()), nullptr);
  EXPECT_EQ(fresh.slideFromFile(nullptr), nullptr);
  EXPECT_EQ(fresh.slideFromLibrary(nullptr, "a"), nullptr);
  EXPECT_EQ(fresh.slideFromLibrary(path("menu.slb").c_str(), nullptr), nullptr);
}

TEST_F(SlideCacheTest, ThreadsAskingAtOnceShareOneCopy) {
  std::vector<std::pair<std::string, Bytes>> slides;
  for (int i = 0; i < 16; ++i) slides.push_back({std::string("S").append(std::to_string(i)), SlideBytes().color(i).end().bytes});
  slidetest::writeFile(folder_ / "many.slb", slidetest::library(slides));

  vlAdeskSLD::Cache cache;
  constexpr int kThreads = 8;
  std::vector<std::vector<vlAdeskSLD::Slide*>> found(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 16; ++i)
        found[t].push_back(cache.slideFromLibrary(path(t % 2 ? "MANY.SLB" : "many.slb").c_str(),
                                                  std::string("s").append(std::to_string((i + t) % 16)).c_str()));
    });
  for (std::thread& thread : threads) thread.join();
  vlAdeskSLD::Library* library = cache.library(path("many.slb").c_str());
  ASSERT_NE(library, nullptr);
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < 16; ++i)
      EXPECT_EQ(found[t][i], library->findSlide(std::string("S").append(std::to_string((i + t) % 16)).c_str()));
}
