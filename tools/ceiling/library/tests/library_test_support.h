// What the tests of the ceiling libraries share: the module's resource
// texts (default names, status texts), the registered classes, temporary
// folders, files as bytes and small shapes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ceiling/library/library_files.h"
#include "ceiling/library/shape_block.h"
#include "gcge/GcArray.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "platform/afx/afx.h"
#include "platform/mfc.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "shared/entities/ent_builders.h"
#include "shared/entities/ent_props.h"
#include "shared/rb/rb_chain.h"

namespace ceilingtest {

namespace fs = std::filesystem;

// Loads the module's resource texts and registers the thirteen classes once
// for the whole test program.
class LibraryEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string path = std::string(VL_RUN_DIR) + "/vltools.vlr";
    resources_ = LoadLibraryW(vl::text::fromUtf8(path).c_str());
    ASSERT_NE(resources_, nullptr) << path;
    AfxSetResourceHandle(resources_);
    registerAllCeilingLibraryClasses();
  }
  void TearDown() override {
    AfxSetResourceHandle(nullptr);
    FreeLibrary(resources_);
  }

 private:
  HMODULE resources_ = nullptr;
};

inline std::string cp1250(const char* utf8) { return vl::text::utf8ToCp1250(utf8); }

// A resource text of the module, as code page 1250.
inline std::string resourceText(UINT id) {
  CStringA text;
  text.LoadString(id);
  return text.GetString();
}

inline fs::path newFolder() {
  std::string pattern = ::testing::TempDir() + "vl_ceiling_XXXXXX";
  if (!mkdtemp(pattern.data()))
    return {};
  return pattern;
}

inline std::vector<std::uint8_t> fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A closed rectangle as a composite of four segments (owned by the caller).
inline GcGeCompositeCurve2d* rectangle(double x0, double y0, double x1, double y1) {
  auto* curve = new GcGeCompositeCurve2d;
  GcGePoint2d a(x0, y0), b(x1, y0), c(x1, y1), d(x0, y1);
  curve->append(new GcGeLineSeg2d(a, b));
  curve->append(new GcGeLineSeg2d(b, c));
  curve->append(new GcGeLineSeg2d(c, d));
  curve->append(new GcGeLineSeg2d(d, a));
  return curve;
}

// A shape of the chains (each saved in order); the chains are freed.
inline shapeBlock shapeOf(std::initializer_list<resbuf_16*> chains) {
  shapeBlock shape = shapeBlock::newEmpty();
  for (resbuf_16* chain : chains) {
    EXPECT_GT(shape.appendChain(chain), 0);
    rbFree(chain);
  }
  return shape;
}

inline resbuf_16* closedRectangleChain(double x0, double y0, double x1, double y1) {
  GcGeCompositeCurve2d* curve = rectangle(x0, y0, x1, y1);
  resbuf_16* chain = entBuilder2D::polyline(entProps(), *curve);
  delete curve;
  return chain;
}

inline resbuf_16* lineChain(double x0, double y0, double x1, double y1) {
  return entBuilder2D::line(entProps(), GcGePoint2d(x0, y0), GcGePoint2d(x1, y1));
}

inline std::vector<std::uint8_t> bytesOf(const shapeBlock& shape) {
  return std::vector<std::uint8_t>(shape.bytes(), shape.bytes() + shape.length());
}

}  // namespace ceilingtest
