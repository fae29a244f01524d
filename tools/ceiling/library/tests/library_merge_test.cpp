// mergeCeilingLibrary: one table of sources and destinations, each merged
// through real files, with the result and the destination afterwards.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ceiling/library/beam_items.h"
#include "ceiling/library/library_merge.h"
#include "ceiling/library/panel_items.h"
#include "library_test_support.h"
#include "platform/files.h"
#include "platform/system.h"
#include "shared/items/item_registry.h"

namespace {

using namespace ceilingtest;

dbValue textValue(const std::string& text) {
  dbValue value;
  value.setString(text);
  return value;
}

dbValue realValue(double number) {
  dbValue value;
  value.setReal(number);
  return value;
}

// A compact picture of a tree: each item's name (with "/mark" for panels,
// "@length" for precast beams), its children in parentheses.
std::string outline(const dbItem* first) {
  std::string out;
  for (const dbItem* item = first; item; item = item->next()) {
    if (!out.empty())
      out += ' ';
    const auto* libItem = dynamic_cast<const ceilingLibItem*>(item);
    out += libItem ? libItem->name() : item->typeName();
    if (const auto* panel = dynamic_cast<const panelsItem*>(item))
      out += "/" + panel->mark();
    if (const auto* beam = dynamic_cast<const prefaBeam*>(item)) {
      out += '@';
      out += std::to_string(int(beam->length()));
    }
    if (item->firstChild()) {
      out += '(';
      out += outline(item->firstChild()) + ")";
    }
  }
  return out;
}

// Builds a tree from a compact description: groups and their elements.
struct element {
  element(std::string name, double width = 160, double length = 4500, std::string mark = {})
      : name(std::move(name)), width(width), length(length), mark(std::move(mark)) {}
  std::string name;
  double width;
  double length;
  std::string mark;
};
struct group {
  std::string name;
  std::vector<element> elements;
};

std::unique_ptr<dbItemBase> tree(int kind, const std::vector<group>& groups) {
  const ceilingLibraryKind* library = ceilingLibrary(kind);
  std::unique_ptr<dbItemBase> root(newCeilingLibraryRoot(kind));
  for (const group& g : groups) {
    dbItem* type = createItem(library->groupClass);
    EXPECT_TRUE(type->setProperty(1, textValue(g.name)));
    root->appendChildren(type);
    for (const element& e : g.elements) {
      dbItem* item = createItem(library->elementClass);
      EXPECT_TRUE(item->setProperty(1, textValue(e.name)));
      if (auto* panel = dynamic_cast<panelsItem*>(item)) {
        panel->setMark(e.mark);
        panel->setWidth(e.width);
        panel->setLength(e.length);
      } else {
        EXPECT_TRUE(item->setProperty(2, realValue(e.width)));
        if (dynamic_cast<prefaBeam*>(item)) {
          EXPECT_TRUE(item->setProperty(3, realValue(e.length)));
        }
      }
      type->appendChildren(item);
    }
  }
  return root;
}

void save(const dbItemBase& root, const fs::path& path) {
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(const_cast<dbItemBase&>(root).saveTree(bytes));
  writeBytes(path, bytes);
}

std::string outlineOfFile(int kind, const fs::path& path) {
  std::unique_ptr<dbItemBase> root(newCeilingLibraryRoot(kind));
  if (readCeilingLibraryFile(*root, path.string()) != libraryFileStatus::ok)
    return "unreadable";
  return outline(root->firstChild());
}

fs::path g_libraryFolder;

bool libraryPath(int, char* buffer, int size) {
  std::string folder = g_libraryFolder.string() + "\\";
  if (int(folder.size()) >= size)
    return false;
  std::strcpy(buffer, folder.c_str());
  return true;
}

class LibraryMerge : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = newFolder();
    fs::create_directory(folder_ / "src");
    fs::create_directory(folder_ / "lib");
    g_libraryFolder = folder_ / "lib";
    table_.GetLibraryPath = libraryPath;
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
  Export2D table_{};
};

TEST_F(LibraryMerge, OneTableOfMerges) {
  const group pot{"POT", {{"N1", 160, 4500}, {"N2", 160, 6000}}};
  struct Case {
    const char* what;
    int kind;
    std::vector<group> source;
    std::vector<group> destination;  // none: no destination file
    std::string destinationArgument;  // "<lib>" stands for the library folder
    int result;
    std::string after;  // the destination file's outline afterwards
  };
  const std::vector<Case> cases = {
      {"a missing destination becomes a copy of the source", 16, {pot}, {},
       "<lib>/ceiling_prefa.dat", 0, "POT(N1@4500 N2@6000)"},
      {"a destination ending in a backslash names the folder", 16, {pot}, {}, "<lib>\\", 0,
       "POT(N1@4500 N2@6000)"},
      {"an empty destination is the user's library", 16, {pot}, {}, "", 0,
       "POT(N1@4500 N2@6000)"},
      {"a group renamed in case takes the source's case, children merged", 16,
       {{"POT", {{"N2", 160, 5000}, {"N3", 160, 3000}}}},
       {{"pot", {{"N1", 160, 4500}, {"n2", 160, 6000}}}, {"VSTR", {{"V1", 200, 900}}}},
       "<lib>/ceiling_prefa.dat", 0, "POT(N1@4500 N2@5000 N3@3000) VSTR(V1@900)"},
      {"a precast beam of another width is left out", 16,
       {{"POT", {{"N9", 200, 3000}, {"N8", 160, 2000}}}}, {pot}, "<lib>/ceiling_prefa.dat",
       0, "POT(N1@4500 N2@6000 N8@2000)"},
      {"steel beams", 17, {{"I", {{"I 200", 90}}}}, {{"U", {{"U 100", 50}}}},
       "<lib>/ceiling_steel.dat", 0, "U(U 100) I(I 200)"},
      {"fillings", 18, {{"MIAKO", {{"M 23", 250}, {"M 19", 250}}}},
       {{"miako", {{"m 19", 250}}}}, "<lib>/ceiling_filling.dat", 0, "MIAKO(M 19 M 23)"},
      {"panels", 19, {{"SPIROLL", {{"P3", 1200, 0}}}},
       {{"SPIROLL", {{"P1", 1200, 6000}}}, {"HOPI", {{"H1", 600, 0}}}}, "<lib>/ceiling_panels.dat",
       0, "SPIROLL(P1/) HOPI(H1/)"},
      {"action panels merge by mark", 20,
       {{"Akce", {{"P9", 1200, 6000, "a01"}, {"P1", 1200, 6000, "A03"}}}},
       {{"Akce", {{"P1", 1200, 6000, "A01"}, {"P1", 1200, 6000, "A02"}}}},
       "<lib>/ceiling_panels_actions.dat", 0, "Akce(P9/a01 P1/A02 P1/A03)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ceilingLibraryKind* library = ceilingLibrary(c.kind);
    fs::path source = folder_ / "src" / library->fileName;
    fs::path destination = folder_ / "lib" / library->fileName;
    fs::remove(destination);
    save(*tree(c.kind, c.source), source);
    if (!c.destination.empty())
      save(*tree(c.kind, c.destination), destination);
    std::string argument = c.destinationArgument;
    if (argument.rfind("<lib>", 0) == 0)
      argument = (folder_ / "lib").string() + argument.substr(5);
    EXPECT_EQ(mergeCeilingLibrary(nullptr, source.string().c_str(), argument.c_str(), c.kind, &table_),
              c.result);
    EXPECT_EQ(outlineOfFile(c.kind, destination), c.after);
  }
  // The source named by its folder.
  fs::path destination = folder_ / "lib" / "ceiling_prefa.dat";
  fs::remove(destination);
  save(*tree(16, {pot}), folder_ / "src" / "ceiling_prefa.dat");
  std::string sourceFolder = (folder_ / "src").string() + "/";
  EXPECT_EQ(mergeCeilingLibrary(nullptr, sourceFolder.c_str(), nullptr, 16, &table_), 0);
  EXPECT_EQ(outlineOfFile(16, destination), "POT(N1@4500 N2@6000)");
}

TEST_F(LibraryMerge, FailuresLeaveTheDestinationAsItWas) {
  fs::path source = folder_ / "src" / "ceiling_prefa.dat";
  fs::path destination = folder_ / "lib" / "ceiling_prefa.dat";
  save(*tree(16, {{"POT", {{"N5", 160, 4500}}}}), source);
  save(*tree(16, {{"POT", {{"N1", 160, 4500}}}}), destination);
  const std::vector<std::uint8_t> before = fileBytes(destination);
  const std::string src = source.string(), dst = destination.string();

  // Not a ceiling library: nothing is read or written.
  EXPECT_EQ(mergeCeilingLibrary(nullptr, src.c_str(), dst.c_str(), 21, &table_), 1);
  EXPECT_EQ(mergeCeilingLibrary(nullptr, nullptr, nullptr, 7, nullptr), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "lib"), fs::directory_iterator()), 1);

  EXPECT_EQ(mergeCeilingLibrary(nullptr, nullptr, dst.c_str(), 16, &table_), -1);
  EXPECT_EQ(mergeCeilingLibrary(nullptr, "", dst.c_str(), 16, &table_), -1);
  EXPECT_EQ(mergeCeilingLibrary(nullptr, (folder_ / "none.dat").string().c_str(), dst.c_str(), 16,
                                &table_),
            -1);
  EXPECT_EQ(mergeCeilingLibrary(nullptr, src.c_str(), nullptr, 16, nullptr), -2);
  Export2D noSlot{};
  EXPECT_EQ(mergeCeilingLibrary(nullptr, src.c_str(), "", 16, &noSlot), -2);

  // A source with another tag, or of another library.
  std::vector<std::uint8_t> wrongTag = fileBytes(source);
  wrongTag[0] ^= 1;
  writeBytes(folder_ / "src" / "tag.dat", wrongTag);
  EXPECT_EQ(mergeCeilingLibrary(nullptr, (folder_ / "src" / "tag.dat").string().c_str(),
                                dst.c_str(), 16, &table_),
            -3);
  const std::vector<std::uint8_t> good = fileBytes(source);
  writeBytes(folder_ / "src" / "cut.dat", std::vector<std::uint8_t>(good.begin(), good.end() - 3));
  EXPECT_EQ(mergeCeilingLibrary(nullptr, (folder_ / "src" / "cut.dat").string().c_str(),
                                dst.c_str(), 16, &table_),
            -3);
  EXPECT_EQ(fileBytes(destination), before);

  // A destination that does not read.
  const std::string junk = (folder_ / "lib" / "junk.dat").string();
  writeBytes(junk, {1, 2, 3});
  EXPECT_EQ(mergeCeilingLibrary(nullptr, src.c_str(), junk.c_str(), 16, &table_), -4);
  EXPECT_EQ(fileBytes(junk), (std::vector<std::uint8_t>{1, 2, 3}));
  fs::remove(junk);

  // A write that fails: another program holds the file without letting it
  // be replaced.
  HANDLE held = CreateFileW(vl::text::fromUtf8(dst).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(mergeCeilingLibrary(nullptr, src.c_str(), dst.c_str(), 16, &table_), -5);
  CloseHandle(held);
  EXPECT_EQ(fileBytes(destination), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "lib"), fs::directory_iterator()), 1);

  // And then it goes.
  EXPECT_EQ(mergeCeilingLibrary(nullptr, src.c_str(), dst.c_str(), 16, &table_), 0);
  EXPECT_EQ(outlineOfFile(16, destination), "POT(N1@4500 N5@4500)");
}

}  // namespace
