#include "platform/afx/cfile.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

class AfxCFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "vl_cfile_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::u16string path(const char* name) const { return vl::text::fromUtf8((dir_ / name).string()); }

  fs::path dir_;
};

// Two handles on one file: whether the second open succeeds while the first
// is held. The lock files' modes are the first two rows.
TEST_F(AfxCFile, ShareModesBetweenTwoHandles) {
  constexpr UINT shared = 0x3040, exclusive = 0x3021;
  static_assert(shared == (CFile::modeCreate | CFile::modeNoTruncate | CFile::shareDenyNone | CFile::modeRead));
  static_assert(exclusive == (CFile::modeCreate | CFile::modeNoTruncate | CFile::shareDenyWrite | CFile::modeWrite));
  struct Case {
    UINT first, second;
    bool secondOpens;
  };
  const Case cases[] = {
      {exclusive, exclusive, false},  // two exclusive locks exclude each other
      {shared, shared, true},
      {shared, exclusive, true},  // a shared lock never blocks
      {exclusive, shared, true},
      {CFile::modeRead | CFile::shareExclusive, CFile::modeRead | CFile::shareDenyNone, false},
      {CFile::modeRead | CFile::shareDenyNone, CFile::modeRead | CFile::shareExclusive, false},
      {CFile::modeRead | CFile::shareDenyRead, CFile::modeWrite | CFile::shareDenyNone, true},
      {CFile::modeRead | CFile::shareDenyRead, CFile::modeRead | CFile::shareDenyNone, false},
      {CFile::modeReadWrite | CFile::shareDenyWrite, CFile::modeRead | CFile::shareDenyNone, true},
      {CFile::modeWrite | CFile::shareDenyNone, CFile::modeRead | CFile::shareDenyWrite, false},
      {CFile::modeRead | CFile::shareDenyWrite, CFile::modeRead | CFile::shareDenyWrite, true},
  };
  std::u16string lock = path("WINDOW_LIBRARY.share");
  for (const Case& c : cases) {
    CFile first;
    ASSERT_TRUE(first.Open(lock.c_str(), c.first | CFile::modeCreate | CFile::modeNoTruncate));
    CFile second;
    CFileException error;
    EXPECT_EQ(bool(second.Open(lock.c_str(), c.second, &error)), c.secondOpens) << std::hex << c.first << " " << c.second;
    if (!c.secondOpens) {
      EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
      EXPECT_EQ(DWORD(error.m_lOsError), ERROR_SHARING_VIOLATION);
    }
    // Closing both lets anyone in.
    first.Close();
    second.Close();
    CFile third;
    EXPECT_TRUE(third.Open(lock.c_str(), CFile::modeReadWrite | CFile::shareExclusive));
  }
}

TEST_F(AfxCFile, ReadWriteSeekAndCreation) {
  std::u16string name = path("data.bin");
  {
    CFile file(name.c_str(), CFile::modeCreate | CFile::modeWrite);
    file.Write("abcdef", 6);
    EXPECT_EQ(file.GetLength(), 6u);
    EXPECT_EQ(file.Seek(-2, CFile::end), 4u);
    file.Write("XY", 2);
  }
  {
    // modeNoTruncate keeps the content; plain modeCreate empties the file.
    CFile file(name.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 6u);
    EXPECT_EQ(std::string(buffer), "abcdXY");
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
    file.SeekToBegin();
    EXPECT_EQ(file.GetPosition(), 0u);
  }
  {
    CFile file(name.c_str(), CFile::modeCreate | CFile::modeReadWrite);
    EXPECT_EQ(file.GetLength(), 0u);
  }
}

TEST_F(AfxCFile, FailuresThrowOrAnswerFalse) {
  std::u16string missing = path("missing.bin");
  CFile file;
  CFileException error;
  EXPECT_FALSE(file.Open(missing.c_str(), CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_EQ(error.m_strFileName, missing);
  EXPECT_FALSE(file.isOpen());

  int caught = 0;
  try {
    CFile thrown(missing.c_str(), CFile::modeRead);
  } catch (CFileException* e) {
    caught = e->m_cause;
    e->Delete();
  }
  EXPECT_EQ(caught, CFileException::fileNotFound);

  // Writing a file opened for reading throws; reading a closed file too.
  std::ofstream(dir_ / "ro.bin") << "x";
  ASSERT_TRUE(file.Open(path("ro.bin").c_str(), CFile::modeRead | CFile::shareDenyNone));
  caught = 0;
  try {
    file.Write("y", 1);
  } catch (CException* e) {
    caught = dynamic_cast<CFileException*>(e)->m_cause;
    e->Delete();
  }
  EXPECT_EQ(caught, CFileException::accessDenied);
  file.Close();
  char byte;
  EXPECT_THROW(
      try { file.Read(&byte, 1); } catch (CFileException* e) {
        e->Delete();
        throw std::runtime_error("read failed");
      },
      std::runtime_error);
}

}  // namespace
