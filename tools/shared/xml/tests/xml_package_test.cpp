// Zipped packages: archives made by Python's zipfile are loaded, changed and
// saved, and the result is checked with unzip, zipfile and xml.etree; the
// faults of a damaged archive and of a failed write.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/paths.h"
#include "shared/xml/xml_entity.h"
#include "shared/xml/xml_file.h"
#include "shared/xml/xml_package.h"
#include "testsupport/host_run.h"
#include "testsupport/python_script.h"
#include "testsupport/stand_in_host.h"

namespace fs = std::filesystem;

namespace {

// The fixture package: a picture stored with a comment, an extra field,
// a date and attributes; the menu group under a name in capitals before
// the header (which has a byte-order mark); the relationship part under a
// forward slash; a text part; an archive comment.
const char kMakePackage[] = R"(
import sys, zipfile, struct
def info(name, method, date, comment=b'', extra=b'', attr=0o644 << 16):
    i = zipfile.ZipInfo(name, date)
    i.compress_type = method
    i.comment = comment
    i.extra = extra
    i.external_attr = attr
    return i
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    z.writestr(info('images/pic.bmp', zipfile.ZIP_STORED, (2010, 5, 6, 7, 8, 10), b'picture',
                    struct.pack('<HH', 0xCAFE, 4) + b'abcd', (0o600 << 16) | 0x20),
               b'BM' + bytes(range(256)) * 4)
    z.writestr(info('MENUGROUP.CUI', zipfile.ZIP_DEFLATED, (2011, 1, 2, 3, 4, 6)),
               '<?xml version="1.0" encoding="utf-8"?>\r\n<MenuGroup Name="VL">\r\n<MenuRoot />\r\n</MenuGroup>')
    z.writestr(info('Header.cui', zipfile.ZIP_DEFLATED, (2012, 3, 4, 5, 6, 8), b'head'),
               b'\xef\xbb\xbf<?xml version="1.0"?><CustSection><Header /></CustSection>')
    z.writestr(info('_rels/.rels', zipfile.ZIP_DEFLATED, (2013, 4, 5, 6, 7, 8)),
               '<?xml version="1.0"?><Relationships />')
    z.writestr(info('notes.txt', zipfile.ZIP_DEFLATED, (2014, 5, 6, 7, 8, 10), b'n'), 'notes ' * 50)
    z.comment = b'package comment'
)";

// Prints what a reader of the written package sees, next to the original.
const char kCheckPackage[] = R"(
import sys, zipfile, subprocess, xml.etree.ElementTree as ET
a = zipfile.ZipFile(sys.argv[1]); b = zipfile.ZipFile(sys.argv[2])
print('unzip', subprocess.run(['unzip', '-tq', sys.argv[2]], capture_output=True).returncode)
print('testzip', b.testzip())
print('names', [i.filename for i in b.infolist()])
print('comment', b.comment)
fields = ('date_time', 'compress_type', 'comment', 'extra', 'external_attr')
for i in a.infolist():
    j = b.getinfo(i.filename)
    diffs = [f for f in fields if getattr(i, f) != getattr(j, f)]
    # zlib marks what it deflates as text in bit 0; the other bits stay.
    diffs += [] if i.internal_attr & ~1 == j.internal_attr & ~1 else ['internal_attr']
    if i.filename not in ('MENUGROUP.CUI', 'Header.cui'):
        diffs += [f for f in ('CRC', 'file_size') if getattr(i, f) != getattr(j, f)]
        diffs += [] if a.read(i) == b.read(j) else ['bytes']
    print(i.filename, diffs)
for name in sys.argv[3:]:
    data = b.read(name)
    root = ET.fromstring(data)
    print(name, data[:3] == b'\xef\xbb\xbf', root.tag, sorted(root.attrib.items()), [c.tag for c in root])
)";

class XmlPackage : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = vltest::newTempFolder();
    ASSERT_EQ(vl::testing::runPython(dir.string(), kMakePackage, {path("in.cuix")}).exitCode, 0);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string path(const char* name) const { return (dir / name).string(); }
  std::string read(const char* name) const { return vl::testing::readFile(dir / name); }
  void write(const char* name, const std::string& bytes) const {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  std::string check(const char* written, std::initializer_list<std::string> parts) const {
    std::vector<std::string> all{path("in.cuix"), path(written)};
    all.insert(all.end(), parts.begin(), parts.end());
    switch (all.size()) {
      case 2: return vl::testing::runPythonScript(dir.string(), kCheckPackage, {all[0], all[1]});
      case 3: return vl::testing::runPythonScript(dir.string(), kCheckPackage, {all[0], all[1], all[2]});
      default:
        return vl::testing::runPythonScript(dir.string(), kCheckPackage, {all[0], all[1], all[2], all[3]});
    }
  }
  static std::vector<std::string> childNames(const XMLentity* root) {
    std::vector<std::string> names;
    for (const XMLentity* c = root->child; c; c = c->next) names.push_back(c->name);
    return names;
  }
  static const extraDataZlib* archiveOf(const XMLentity* root) {
    return static_cast<const extraDataZlib*>(root->payload);
  }

  fs::path dir;
};

// Parts come in list order whatever the archive order, a name in another
// case is parsed and keeps its own name, and everything that is not parsed
// goes back as it was read.
TEST_F(XmlPackage, SavedPackageKeepsWhatItDoesNotParse) {
  xmlPtr root(xmlLoad(path("in.cuix").c_str(), 0));
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name, nullptr);
  ASSERT_EQ(childNames(root.get()), (std::vector<std::string>{"Header.cui", "MenuGroup.cui"}));
  XMLentity* headerDoc = root->child->child;
  ASSERT_TRUE(headerDoc && headerDoc->payload);
  EXPECT_EQ(headerDoc->payload->kind, extraData::kindFileName);
  EXPECT_STREQ(static_cast<extraDataFileName*>(headerDoc->payload)->name, "Header.cui");
  EXPECT_EQ(headerDoc->parent, root->child);
  EXPECT_STREQ(headerDoc->byteOrderMark, "\xEF\xBB\xBF");
  const extraDataZlib* archive = archiveOf(root.get());
  EXPECT_EQ(archive->entryCount, 5);
  EXPECT_EQ(archive->globalComment, "package comment");
  EXPECT_EQ(archive->findEntry("images/PIC.bmp")->info.compression_method, 0u);

  XMLentity* group = xmlFindNamedSibling(root->child->next->child, "MenuGroup");
  ASSERT_TRUE(group);
  xmlSetAttribute(group, "Name", "Changed");
  xmlGetChild(group, "Added", true);
  ASSERT_EQ(xmlSave(path("out.cuix").c_str(), root.get(), 0, false), 0);
  EXPECT_EQ(check("out.cuix", {"MENUGROUP.CUI", "Header.cui"}),
            "unzip 0\n"
            "testzip None\n"
            "names ['images/pic.bmp', 'MENUGROUP.CUI', 'Header.cui', '_rels/.rels', 'notes.txt']\n"
            "comment b'package comment'\n"
            "images/pic.bmp []\n"
            "MENUGROUP.CUI []\n"
            "Header.cui []\n"
            "_rels/.rels []\n"
            "notes.txt []\n"
            "MENUGROUP.CUI False MenuGroup [('Name', 'Changed')] ['MenuRoot', 'Added']\n"
            "Header.cui True CustSection [] ['Header']\n");
  // What was saved loads again to the same package bytes.
  xmlPtr again(xmlLoad(path("out.cuix").c_str(), 0));
  ASSERT_TRUE(again);
  ASSERT_EQ(xmlSavePackage(path("again.cuix").c_str(), again.get(), 0), 0);
  EXPECT_EQ(read("again.cuix"), read("out.cuix"));
}

// An archive without any of the parsed parts: a root without children,
// saved back unchanged.
TEST_F(XmlPackage, ArchiveWithoutPartsRoundTrips) {
  ASSERT_EQ(vl::testing::runPython(dir.string(), R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as a, zipfile.ZipFile(sys.argv[2], 'w') as b:
    for i in a.infolist():
        if i.filename in ('images/pic.bmp', 'notes.txt', '_rels/.rels'):
            b.writestr(i, a.read(i))
    b.comment = a.comment
)",
                                    {path("in.cuix"), path("plain.cuix")})
                .exitCode,
            0);
  fs::rename(dir / "plain.cuix", dir / "in.cuix");
  xmlPtr root(xmlLoadPackage(path("in.cuix").c_str(), 0));
  ASSERT_TRUE(root);
  EXPECT_EQ(root->child, nullptr);
  ASSERT_EQ(xmlSavePackage(path("out.cuix").c_str(), root.get(), 0), 0);
  EXPECT_EQ(check("out.cuix", {}),
            "unzip 0\ntestzip None\nnames ['images/pic.bmp', '_rels/.rels', 'notes.txt']\n"
            "comment b'package comment'\nimages/pic.bmp []\n_rels/.rels []\nnotes.txt []\n");
}

// A wrapper for a part the archive does not hold becomes a new entry with
// the first entry's record; a wrapper without part name is saved under its
// own name.
TEST_F(XmlPackage, NewPartIsSavedWithTheFirstEntrysRecord) {
  xmlPtr root(xmlLoadPackage(path("in.cuix").c_str(), 0));
  ASSERT_TRUE(root);
  XMLentity* wrapper = xmlNew();
  xmlInit(wrapper, "WorkspaceRoot.cui", nullptr);
  xmlAppendChild(root.get(), wrapper);
  XMLentity* decl = xmlNewDeclaration();
  xmlAppendChild(wrapper, decl);
  XMLentity* ws = xmlNew();
  xmlInit(ws, "WorkspaceRoot", nullptr);
  xmlInsertAfter(decl, ws);
  ASSERT_EQ(xmlSavePackage(path("out.cuix").c_str(), root.get(), 0), 0);
  std::string shown = vl::testing::runPythonScript(dir.string(), R"(
import sys, zipfile, xml.etree.ElementTree as ET
z = zipfile.ZipFile(sys.argv[1])
first, new = z.infolist()[0], z.infolist()[-1]
print(new.filename, new.date_time == first.date_time, new.compress_type, new.comment, new.extra == first.extra,
      new.external_attr == first.external_attr, ET.fromstring(z.read(new)).tag, z.testzip())
)",
                                                   {path("out.cuix")});
  EXPECT_EQ(shown, "WorkspaceRoot.cui True 0 b'picture' True True WorkspaceRoot None\n");
}

// Byte offsets of the picture's local and central headers.
std::pair<std::size_t, std::size_t> pictureHeaders(const std::string& zip) {
  std::size_t local = zip.find(std::string("PK\x03\x04", 4));
  std::size_t central = zip.find(std::string("PK\x01\x02", 4));
  return {local, central};
}

// A damaged archive fails the load: a part with an XML error, the
// picture's CRC changed in both headers (found only when the entry is
// closed), a record claiming more data than the entry holds (a short
// read), and a truncated archive.
TEST_F(XmlPackage, DamagedArchivesFailTheLoad) {
  ASSERT_TRUE(xmlPtr(xmlLoadPackage(path("in.cuix").c_str(), 0)));
  const std::string good = read("in.cuix");
  auto [local, central] = pictureHeaders(good);
  ASSERT_EQ(local, 0u);
  ASSERT_NE(central, std::string::npos);

  std::string crc = good;
  crc[local + 14] ^= 0x01;
  crc[central + 16] ^= 0x01;

  std::string longer = good;
  for (std::size_t at : {local + 22, central + 24}) longer[at] = char(longer[at] + 16);

  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {{"crc", crc}, {"short read", longer}, {"truncated", good.substr(0, good.size() - 30)},
               {"cut in the data", good.substr(0, 600)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write("bad.cuix", c.bytes);
    EXPECT_EQ(xmlLoad(path("bad.cuix").c_str(), 0), nullptr);
  }

  // A part with an XML error; an extra field that is no run of blocks,
  // whose comment minizip would read from the wrong place.
  for (const char* make : {"z.writestr('Header.cui', '<?xml version=\"1.0\"?><CustSection><Header></CustSection>')",
                           "i = zipfile.ZipInfo('a.bin'); i.extra = b'\\xfe'; i.comment = b'c'; z.writestr(i, 'x')"}) {
    SCOPED_TRACE(make);
    ASSERT_EQ(vl::testing::runPython(dir.string(),
                                     std::string("import sys, zipfile\nwith zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                                                 "    ") + make + "\n",
                                     {path("bad.cuix")})
                  .exitCode,
              0);
    EXPECT_EQ(xmlLoad(path("bad.cuix").c_str(), 0), nullptr);
  }
}

// A save whose archive write fails after the first entry leaves the old
// package byte for byte, and no half-written archive beside it.
TEST_F(XmlPackage, FailedWriteLeavesTheOldPackage) {
  xmlPtr root(xmlLoadPackage(path("in.cuix").c_str(), 0));
  ASSERT_TRUE(root);
  const std::string before = read("in.cuix");
  // The picture's local header, name, extra field and data: the limit on
  // the size of written files lets the first entry through and stops the
  // one after it.
  const zipEntry* picture = archiveOf(root.get())->first;
  rlim_t limit = rlim_t(30 + picture->name.size() + picture->localExtra.size() + picture->data.size() + 20);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit size{limit, limit};
    setrlimit(RLIMIT_FSIZE, &size);
    _exit(xmlSavePackage(path("in.cuix").c_str(), root.get(), 0) == -1 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was reported as success";
  EXPECT_EQ(read("in.cuix"), before);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"in.cuix"}));
  // Without the limit the same save replaces the package.
  ASSERT_EQ(xmlSavePackage(path("in.cuix").c_str(), root.get(), 0), 0);
  EXPECT_EQ(check("in.cuix", {}).substr(0, 22), "unzip 0\ntestzip None\nn");
}

// Entry data by name: copies with a zero byte after them, replaced or
// appended from a template; a root without archive is not saved.
TEST_F(XmlPackage, EntryDataAndTemplates) {
  extraDataZlib archive;
  ASSERT_TRUE(archive.readZip(path("in.cuix").c_str()));
  std::string data;
  ASSERT_TRUE(archive.getEntryData("NOTES.TXT", data));
  EXPECT_EQ(data.size(), 300u);
  EXPECT_EQ(data.c_str()[300], '\0');
  EXPECT_FALSE(archive.getEntryData("missing", data));
  ASSERT_TRUE(archive.setEntryData("new.txt", "abc", 3, "Header.CUI"));
  const zipEntry* made = archive.findEntry("new.txt");
  ASSERT_TRUE(made);
  EXPECT_EQ(made->comment, "head");
  EXPECT_EQ(made->info.uncompressed_size, 3u);
  EXPECT_EQ(made->info.compression_method, 8u);
  ASSERT_TRUE(archive.setEntryData("NEW.TXT", nullptr, 99, nullptr));
  EXPECT_TRUE(made->data.empty());
  EXPECT_EQ(made->info.uncompressed_size, 0u);
  EXPECT_EQ(archive.entryCount, 6);

  xmlPtr plain(xmlNewDeclaration());
  EXPECT_EQ(xmlSavePackage(path("x.cuix").c_str(), plain.get(), 0), -1);
  EXPECT_FALSE(fs::exists(dir / "x.cuix"));

  std::string temp = makeTempFileName();
  ASSERT_FALSE(temp.empty());
  fs::path native = vl::platform::nativePathA(temp);
  EXPECT_TRUE(fs::exists(native));
  EXPECT_EQ(fs::file_size(native), 0u);
  EXPECT_EQ(native.filename().string().substr(0, 3), "VL_");
  fs::remove(native);
}

}  // namespace
