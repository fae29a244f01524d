// The library files: records checked byte for byte against records that
// Python's struct module assembles on its own, files that read back to
// themselves, paths, and reading and writing whole files.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ceiling/library/beam_items.h"
#include "ceiling/library/panel_items.h"
#include "library_test_support.h"
#include "platform/files.h"
#include "platform/system.h"
#include "shared/items/item_registry.h"
#include "testsupport/python_script.h"

namespace {

using namespace ceilingtest;

dbValue realValue(double number) {
  dbValue value;
  value.setReal(number);
  return value;
}

dbValue textValue(const std::string& text) {
  dbValue value;
  value.setString(text);
  return value;
}

// The LINE from (1, 2) to (3, 4) in saved form, as the Python side builds it.
std::vector<std::uint8_t> savedLine() {
  std::vector<std::uint8_t> out;
  auto put16 = [&](int v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
  };
  auto putText = [&](const char* t) { out.insert(out.end(), t, t + std::strlen(t) + 1); };
  auto putPoint = [&](double x, double y) {
    for (double v : {x, y, 0.0}) {
      std::uint8_t b[8];
      std::memcpy(b, &v, 8);
      out.insert(out.end(), b, b + 8);
    }
  };
  put16(0);
  putText("LINE");
  put16(8);
  putText("0");
  put16(10);
  putPoint(1, 2);
  put16(11);
  putPoint(3, 4);
  put16(0x789A);
  return out;
}

dbValue lineShape() {
  dbValue value;
  std::vector<std::uint8_t> bytes = savedLine();
  value.setBinary(bytes.data(), bytes.size());
  return value;
}

template <class Item>
Item* make(std::initializer_list<std::pair<int, dbValue>> values) {
  auto* item = static_cast<Item*>(Item::create());
  for (const auto& [index, value] : values)
    EXPECT_TRUE(item->setProperty(index, value)) << Item::className << " " << index;
  return item;
}

// Reads the tree file on its own and compares the records of its items of
// one class with what struct assembles from the values given.
const char kRecordCheck[] = R"PY(
import struct, sys

data = open(sys.argv[1], 'rb').read()
tag, version = struct.unpack_from('<II', data, 0)
assert (tag, version) == (0x1357DADA, 1), (hex(tag), version)
names, records, depth, at = [], [], 0, 8
while True:
    token = data[at]; at += 1
    if token == 1:
        (n,) = struct.unpack_from('<I', data, at); at += 4
        names.append(data[at:at + n].decode('cp1250')); at += n
    elif token == 2:
        index, length = struct.unpack_from('<II', data, at); at += 8
        records.append((names[index], depth, data[at:at + length])); at += length
    elif token == 3:
        depth += 1
    elif token == 4:
        if depth == 0:
            break
        depth -= 1
    else:
        raise SystemExit('token %d at %d' % (token, at - 1))
assert at == len(data), 'bytes after the end'
assert names[0] == 'dbItemBase', names

def text(t):
    return t.encode('cp1250') + b'\0'

line = (struct.pack('<h', 0) + text('LINE') + struct.pack('<h', 8) + text('0') +
        struct.pack('<h', 10) + struct.pack('<3d', 1, 2, 0) +
        struct.pack('<h', 11) + struct.pack('<3d', 3, 4, 0) + struct.pack('<H', 0x789A))

expected = {
    'prefaTypeBeam': struct.pack('<i', 2) + text('POT') + struct.pack('<I', 0) +
                     struct.pack('<4d', 0, 0, 0, 0),
    'prefaBeam': struct.pack('<i', 1) + text('POT 175/4500') +
                 struct.pack('<5d', 160, 4500, 175, 14.5, 125) +
                 struct.pack('<I', len(line)) + line + struct.pack('<4d', 1, 2, 3, 4),
    'panelsTypeItem': struct.pack('<i', 1) + text('SPIROLL'),
    'panelsItem': struct.pack('<i', 2) + text('Panel 1200') + text('SPIROLL') + text('A07') +
                  struct.pack('<5d', 1200, 0, 200, 290.5, 7.2e6) +
                  struct.pack('<I', len(line)) + line + struct.pack('<4d', -1, -2, 3.25, 4) +
                  struct.pack('<2d', 2400, 9600),
}
seen = 0
for name, depth, record in records:
    if name in expected:
        seen += 1
        if record != expected[name]:
            raise SystemExit('%s differs:\n got  %s\n want %s' % (name, record.hex(), expected[name].hex()))
print('ok', seen, ' '.join(names[1:]), ' '.join(str(r[1]) for r in records))
)PY";

class LibraryFiles : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = newFolder(); }
  void TearDown() override { fs::remove_all(folder_); }
  std::string path(const char* name) const { return (folder_ / name).string(); }
  fs::path folder_;
};

TEST_F(LibraryFiles, RecordsAreTheBytesStructAssembles) {
  std::unique_ptr<dbItemBase> prefa(newCeilingLibraryRoot(kCeilingPrefaLibrary));
  prefaTypeBeam* group = make<prefaTypeBeam>({{1, textValue("POT")}});
  prefa->appendChildren(group);
  group->appendChildren(make<prefaBeam>({{1, textValue("POT 175/4500")},
                                         {2, realValue(160)},
                                         {3, realValue(4500)},
                                         {4, realValue(175)},
                                         {5, realValue(14.5)},
                                         {6, realValue(125)},
                                         {7, lineShape()},
                                         {8, realValue(1)},
                                         {9, realValue(2)},
                                         {10, realValue(3)},
                                         {11, realValue(4)}}));
  ASSERT_EQ(writeCeilingLibraryFile(*prefa, path("ceiling_prefa.dat")), libraryFileStatus::ok);

  std::unique_ptr<dbItemBase> panels(newCeilingLibraryRoot(kCeilingPanelsLibrary));
  panelsTypeItem* type = make<panelsTypeItem>({{1, textValue("SPIROLL")}});
  panels->appendChildren(type);
  type->appendChildren(make<panelsItem>({{1, textValue("Panel 1200")},
                                         {2, textValue("SPIROLL")},
                                         {3, textValue("A07")},
                                         {4, realValue(1200)},
                                         {5, realValue(0)},
                                         {6, realValue(200)},
                                         {7, realValue(290.5)},
                                         {8, realValue(7.2e6)},
                                         {9, lineShape()},
                                         {10, realValue(-1)},
                                         {11, realValue(-2)},
                                         {12, realValue(3.25)},
                                         {13, realValue(4)},
                                         {15, realValue(9600)},
                                         {14, realValue(2400)}}));
  ASSERT_EQ(writeCeilingLibraryFile(*panels, path("ceiling_panels.dat")), libraryFileStatus::ok);

  std::string out = vl::testing::runPythonScript(folder_.string(), kRecordCheck,
                                                 {path("ceiling_prefa.dat")});
  EXPECT_EQ(out, "ok 2 prefaTypeBeam prefaBeam 0 1\n");
  out = vl::testing::runPythonScript(folder_.string(), kRecordCheck, {path("ceiling_panels.dat")});
  EXPECT_EQ(out, "ok 2 panelsTypeItem panelsItem 0 1\n");
}

// Every library with a group and two elements, written, read and written
// again: the same bytes, the same items.
TEST_F(LibraryFiles, WrittenReadAndWrittenAgainAreOneFile) {
  auto populate = [](int kind, dbItemBase& root) {
    const ceilingLibraryKind* library = ceilingLibrary(kind);
    dbItem* group = createItem(library->groupClass);
    group->setProperty(1, textValue(cp1250("Skupina č. 1")));
    root.appendChildren(group);
    for (const char* name : {"E1", "E2"}) {
      dbItem* element = createItem(library->elementClass);
      element->setProperty(1, textValue(name));
      element->setProperty(3, textValue(name));  // a panel's mark
      group->appendChildren(element);
    }
    if (auto* shaped = dynamic_cast<ceilingLibGroup*>(group))
      shaped->setGroupShape({0, 0}, {10, 20}, shapeOf({closedRectangleChain(0, 0, 10, 20)}));
    auto* element = static_cast<ceilingLibItem*>(group->firstChild());
    element->setProperty(kind == kCeilingPanelsLibrary || kind == kCeilingActionPanelsLibrary ? 9 : 7,
                         lineShape());
  };
  for (int kind = kCeilingPrefaLibrary; kind <= kCeilingActionPanelsLibrary; ++kind) {
    SCOPED_TRACE(kind);
    std::unique_ptr<dbItemBase> root(newCeilingLibraryRoot(kind));
    populate(kind, *root);
    std::string first = path("first.dat"), second = path("second.dat");
    ASSERT_EQ(writeCeilingLibraryFile(*root, first), libraryFileStatus::ok);
    std::unique_ptr<dbItemBase> read(newCeilingLibraryRoot(kind));
    ASSERT_EQ(readCeilingLibraryFile(*read, first), libraryFileStatus::ok) << read->loadError();
    ASSERT_EQ(writeCeilingLibraryFile(*read, second), libraryFileStatus::ok);
    EXPECT_EQ(fileBytes(first), fileBytes(second));
    std::string dumpWritten, dumpRead;
    root->dump(dumpWritten, 0);
    read->dump(dumpRead, 0);
    EXPECT_EQ(dumpRead, dumpWritten);
    EXPECT_STREQ(read->firstChild()->firstChild()->typeName(), ceilingLibrary(kind)->elementClass);
  }
}

TEST_F(LibraryFiles, AVersionOneGroupInAFileIsWrittenBackInFull) {
  // The tree file by hand: a precast beam group of version 1.
  std::vector<std::uint8_t> bytes = {0xDA, 0xDA, 0x57, 0x13, 1, 0, 0, 0};
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      bytes.push_back(std::uint8_t(v >> (8 * i)));
  };
  auto declare = [&](const char* name) {
    bytes.push_back(1);
    put32(std::uint32_t(std::strlen(name)));
    bytes.insert(bytes.end(), name, name + std::strlen(name));
  };
  declare("dbItemBase");
  declare("prefaTypeBeam");
  bytes.push_back(2);
  put32(1);
  put32(8);
  put32(1);
  bytes.insert(bytes.end(), {'P', 'O', 'T', 0});
  bytes.push_back(4);
  writeBytes(folder_ / "old.dat", bytes);

  std::unique_ptr<dbItemBase> root(newCeilingLibraryRoot(kCeilingPrefaLibrary));
  ASSERT_EQ(readCeilingLibraryFile(*root, path("old.dat")), libraryFileStatus::ok) << root->loadError();
  auto* group = static_cast<prefaTypeBeam*>(root->firstChild());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->name(), "POT");
  EXPECT_EQ(group->propertyCount(), 7);
  EXPECT_TRUE(group->shape().empty());
  ASSERT_EQ(writeCeilingLibraryFile(*root, path("new.dat")), libraryFileStatus::ok);
  // The record now holds version 2, the name, an empty shape and four zeros.
  EXPECT_EQ(fileBytes(folder_ / "new.dat").size(), bytes.size() + 4 + 32);
}

TEST_F(LibraryFiles, PathsAndFolders) {
  EXPECT_EQ(ceilingLibraryPath("C:\\Lib\\/\\", 16), "C:\\Lib\\ceiling_prefa.dat");
  EXPECT_EQ(ceilingLibraryPath("", 20), "\\ceiling_panels_actions.dat");
  EXPECT_EQ(ceilingLibraryPath("C:\\Lib", 21), "");
  struct Row {
    int kind;
    const char* key;
    const char* file;
    const char* root;
  } rows[] = {
      {16, "CEILING_PREFA", "ceiling_prefa.dat", "prefaRootBeam"},
      {17, "CEILING_STEEL", "ceiling_steel.dat", "steelRootBeam"},
      {18, "CEILING_FILLING", "ceiling_filling.dat", "fillingRootItem"},
      {19, "CEILING_PANELS", "ceiling_panels.dat", "panelsRootItem"},
      {20, "CEILING_ACTION_PANELS", "ceiling_panels_actions.dat", "panelsAcRootItem"},
  };
  for (const Row& row : rows) {
    const ceilingLibraryKind* library = ceilingLibrary(row.kind);
    ASSERT_NE(library, nullptr);
    EXPECT_STREQ(library->folderKey, row.key);
    EXPECT_STREQ(library->fileName, row.file);
    std::unique_ptr<dbItemBase> root(newCeilingLibraryRoot(row.kind));
    EXPECT_STREQ(root->typeName(), row.root);
    EXPECT_EQ(root->tag(), 0x1357DADAu);
  }
  EXPECT_EQ(ceilingLibrary(15), nullptr);
  EXPECT_EQ(newCeilingLibraryRoot(21), nullptr);
  EXPECT_FALSE(registerCeilingLibraryClasses(21));
  std::string folder = "kept";
  EXPECT_FALSE(ceilingLibraryFolder(nullptr, 16, folder));
  EXPECT_EQ(folder, "kept");
}

TEST_F(LibraryFiles, ReadingAndWritingWholeFiles) {
  std::unique_ptr<dbItemBase> root(newCeilingLibraryRoot(kCeilingSteelLibrary));
  DWORD error = 7;
  EXPECT_EQ(readCeilingLibraryFile(*root, path("none.dat"), &error), libraryFileStatus::missing);
  EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(readCeilingLibraryFile(*root, path("no/none.dat")), libraryFileStatus::missing);
  writeBytes(folder_ / "junk.dat", {1, 2, 3, 4, 5, 6, 7, 8, 9});
  EXPECT_EQ(readCeilingLibraryFile(*root, path("junk.dat"), &error), libraryFileStatus::readFailed);
  EXPECT_EQ(error, 0u);
  EXPECT_FALSE(root->loadError().empty());

  // A write that cannot finish leaves the old file and no temporary file.
  root->appendChildren(steelTypeBeam::create());
  const std::string target = path("ceiling_steel.dat");
  writeBytes(target, {42});
  fs::create_directory(target + ".~new");  // the temporary file cannot be made
  EXPECT_EQ(writeCeilingLibraryFile(*root, target, &error), libraryFileStatus::writeFailed);
  EXPECT_NE(error, 0u);
  EXPECT_EQ(fileBytes(target), std::vector<std::uint8_t>{42});
  fs::remove(target + ".~new");
  {
    // Another program holds the file without letting it be moved.
    HANDLE held = CreateFileW(vl::text::fromUtf8(target).c_str(), GENERIC_READ, FILE_SHARE_READ,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(writeCeilingLibraryFile(*root, target, &error), libraryFileStatus::writeFailed);
    EXPECT_EQ(error, ERROR_SHARING_VIOLATION);
    CloseHandle(held);
  }
  EXPECT_EQ(fileBytes(target), std::vector<std::uint8_t>{42});
  EXPECT_FALSE(fs::exists(target + ".~new"));
  EXPECT_EQ(writeCeilingLibraryFile(*root, target), libraryFileStatus::ok);
  EXPECT_EQ(readCeilingLibraryFile(*root, target), libraryFileStatus::ok);
  EXPECT_EQ(root->childCount(), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);
}

}  // namespace
