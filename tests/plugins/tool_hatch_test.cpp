// A hatch a tool module builds (tools/shared/entities) and makes through the
// binary builder: the import engine finds its pattern in the hatch's marked
// section and registers the definition the host lacks.
#include <gtest/gtest.h>

#include "gcdb/OdTeigha.h"
#include "gcge/GcGeCircArc2d.h"
#include "services/import/tests/import_drawing.h"
#include "resbuf/chain.h"
#include "services/builders/builders.h"
#include "services/hatch/hatch_patterns.h"
#include "shared/entities/ent_builders.h"
#include "shared/entities/ent_props.h"

namespace {

class ToolHatch : public ImportDrawing {};

TEST_F(ToolHatch, PatternOfABuiltHatchIsRegistered) {
  // One family of lines 45 degrees apart every 2 units, dash 1 and gap 0.5.
  alignas(patternLine) unsigned char storage[sizeof(patternLine) + 2 * sizeof(double)] = {};
  auto* line = reinterpret_cast<patternLine*>(storage);
  line->dashCount = 2;
  line->angle = 45.0;
  line->yOffset = 2.0;
  double* dashes = reinterpret_cast<double*>(line + 1);
  dashes[0] = 1.0;
  dashes[1] = -0.5;
  patternLine* lines[] = {line};
  char name[] = "VL_TOOL_PATTERN";
  char empty[] = "";
  patternRecord pattern{name, empty, empty, lines, 1, 1, {0.0, 1.0, 1.0}, 0};

  GcGeCircArc2d circle(GcGePoint2d(0, 0), 5.0);
  const GcGeCurve2d* loops[] = {&circle};
  const double scale = 1.0;
  resbuf_16* hatch = entBuilder2D::patternHatch(entProps(), loops, 1, &pattern, 0.0, &scale);
  ASSERT_NE(hatch, nullptr);

  OdHatchPatternManager* patterns = oddbHostAppServices()->patternManager();
  patterns->clear();
  DXF_HEADER_BIN();
  EXPECT_EQ(alt_entmake_bin(hatch, 0), 5100);
  freeResbufA(hatch, false);
  DXF_EOF_BIN(1);

  OdHatchPattern registered;
  ASSERT_EQ(patterns->retrievePattern(1, u"VL_TOOL_PATTERN", 1, registered), Gcad::eOk);
  ASSERT_EQ(registered.size(), 1u);
  patterns->clear();
}

}  // namespace
