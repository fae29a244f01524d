// The DXF reader of DXFAID.DLL: entities of a file written by ezdxf read
// into chains, and damaged files refused whole.
#include "dxf_entities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "resbuf/chain.h"
#include "testsupport/python_script.h"

namespace {

const resbuf_16* find(const resbuf_16* chain, int code, int nth = 0) {
  for (; chain; chain = chain->rbnext)
    if (chain->restype == code && nth-- == 0) return chain;
  return nullptr;
}

bool read(const std::string& text, std::vector<resbuf_16*>& chains, std::string& error) {
  return dxfaid::readEntities(text.data(), text.size(), chains, error);
}

TEST(DxfaidReader, ReadsTheEntitiesEzdxfWrites) {
  if (!vl::testing::pythonHas("ezdxf")) GTEST_SKIP() << "needs /usr/bin/python3 with ezdxf (python3-ezdxf)";
  std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "dxfaid-ezdxf";
  std::filesystem::create_directories(folder);
  static const char* script = R"(
import sys, ezdxf
doc = ezdxf.new("R2000")
msp = doc.modelspace()
msp.add_line((1, 2), (3, 4), dxfattribs={"layer": "ZNACKY", "color": 3})
msp.add_arc((5, 5), 2, 0, 90)
msp.add_lwpolyline([(0, 0), (10, 0), (10, 5)], close=True)
msp.add_text("Bod", dxfattribs={"insert": (7, 8), "height": 2.5})
doc.saveas(sys.argv[1])
)";
  std::string file = (folder / "marks.dxf").string();
  auto run = vl::testing::runPython(folder.string(), script, {file}, false);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<resbuf_16*> chains;
  std::string error;
  ASSERT_TRUE(read(text.str(), chains, error)) << error;
  ASSERT_EQ(chains.size(), 4u);
  EXPECT_STREQ(chains[0]->resval.rstring, "LINE");
  EXPECT_STREQ(find(chains[0], 8)->resval.rstring, "ZNACKY");
  EXPECT_EQ(find(chains[0], 62)->resval.rint, 3);
  EXPECT_EQ(find(chains[0], 10)->resval.rpoint[0], 1);
  EXPECT_EQ(find(chains[0], 10)->resval.rpoint[1], 2);
  EXPECT_EQ(find(chains[0], 11)->resval.rpoint[1], 4);
  EXPECT_STREQ(chains[1]->resval.rstring, "ARC");
  EXPECT_NEAR(find(chains[1], 51)->resval.rreal, M_PI / 2, 1e-12);  // degrees in the file, radians in the chain
  EXPECT_STREQ(chains[2]->resval.rstring, "LWPOLYLINE");
  EXPECT_EQ(find(chains[2], 90)->resval.rlong, 3);
  EXPECT_EQ(find(chains[2], 10, 2)->resval.rpoint[1], 5);
  EXPECT_STREQ(find(chains[3], 1)->resval.rstring, "Bod");
  dxfaid::freeChains(chains);
}

TEST(DxfaidReader, DamagedFilesAreRefusedWhole) {
  const std::string head = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n";
  const std::string line = "10\n1\n20\n2\n11\n3\n21\n4\n";
  const std::string tail = "0\nENDSEC\n0\nEOF\n";
  std::vector<resbuf_16*> chains;
  std::string error;
  ASSERT_TRUE(read(head + line + tail, chains, error)) << error;
  EXPECT_EQ(chains.size(), 1u);
  EXPECT_TRUE(read("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n", chains, error)) << error;
  EXPECT_TRUE(chains.empty());  // CR LF, padded codes, no entities

  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"no entities section", "0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nEOF\n"},
      {"no end of the section", head + line},
      {"ends after a code", head + "10\n"},
      {"code is no number", head + "x1\n1\n" + tail},
      {"code outside the table", head + "6000\n1\n" + tail},
      {"real is no number", head + "10\n1,5\n20\n2\n" + tail},
      {"point without y", head + "10\n1\n30\n2\n" + tail},
      {"16-bit integer too big", head + "62\n70000\n" + tail},
      {"odd binary chunk", head + "310\nABC\n" + tail},
      {"EOF inside the section", head + line + "0\nEOF\n"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    chains.push_back(nullptr);  // whatever was there goes
    EXPECT_FALSE(read(c.text, chains, error)) << c.what;
    EXPECT_TRUE(chains.empty()) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace
