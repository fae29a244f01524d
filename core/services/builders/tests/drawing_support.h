// A drawing of the test's own as the working database, saved and read back
// with python3-ezdxf; and the selection a tool command makes (entities read
// into the selection buffer and erased).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gcdb/GcDbDatabase.h"
#include "resbuf/resbuf16.h"

class BuilderDrawing : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The drawing saved into the test's folder and described by ezdxf: one
  // line per model-space entity ("M [type, layer, geometry...]") and per
  // block ("B name [entities]"), in drawing order.
  std::string describe(const std::string& fileName);
  // The names of the drawing's blocks that are not layouts.
  // Every main entity of the drawing read into a new selection buffer (as
  // the selecting operation does) and erased; their number.
  int selectAllAndErase();
  // Makes the list in the drawing as it stands (the host's make).
  void draw(resbuf_16* list);

  GcDbDatabase* db = nullptr;
  std::string folder;
};

bool haveEzdxf();
