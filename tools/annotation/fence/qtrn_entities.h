// Numbered text descriptions: the lines and polylines that a fence crosses,
// their crossings, the running numbers given along the fence, the gaps cut
// around the numbers and the number texts.
//
// Everything is in world coordinates. The crossed entities' lists are the
// selection buffer's, which vlcore keeps until the command ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gcge/GcArray.h"
#include "gcge/GcGeCurve2d.h"
#include "gcge/GcGeMatrix2d.h"
#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeVector2d.h"
#include "resbuf/resbuf16.h"
#include "shared/entities/ent_props.h"
#include "table/export2d.h"

// One crossing of an entity with the fence.
struct qtrnNumItem {
  double curveParam = 0.0;        // on the entity's curve
  double fenceParam = 0.0;        // on the fence segment
  std::int32_t fenceSegment = 0;  // 0: from the first to the second fence point
  GcGePoint2d point;
  std::string text;               // the number, once given
};

// The order in which the crossings are numbered.
struct qtrnSortKey {
  std::int32_t fenceSegment;
  double fenceParam;
  std::int32_t entityIndex;
  std::int32_t itemIndex;
};

// The sizes of the number texts along the texts' direction, in the world:
// the width of one character, the gap around a number, and the height of
// the box a number keeps clear.
struct qtrnTextSteps {
  GcGeVector2d character;
  GcGeVector2d gap;
  GcGeVector2d line;
};

// From the settings in paper millimetres and the paper factor (drawing
// units of one paper millimetre), built along the user x axis and turned
// into the world: character (widthFactor x height x 0.8, 0), gap (gap, 0),
// line (0, height + gap).
qtrnTextSteps qtrnSteps(double height, double widthFactor, double gap, double paperFactor,
                        const GcGeMatrix2d& ucsToWcs);

// How the number texts are written.
struct qtrnTextStyle {
  const char* layer = nullptr;   // the texts' layer; null: each entity's own
  const char* suffix = "";       // appended to an entity's layer
  int color = 256;               // of texts on an entity's layer
  const char* style = "STANDARD";
  double height = 1.0;           // drawing units
  double widthFactor = 1.0;
};

// "%0*i": the value padded with zeros to the width (a minus sign counts as
// one character); a negative width pads with blanks on the right instead.
// Any width, no fixed buffer.
std::string qtrnFormatNumber(long long value, int width);

// The closed box a number keeps clear: centred on the point, as wide as the
// text's characters plus the gap, as high as the line step.
std::unique_ptr<GcGeCurve2d> qtrnTextBox(const GcGePoint2d& point, std::size_t characters,
                                         const qtrnTextSteps& steps);

class qtrnEntity {
 public:
  // A LINE of non-zero length (a segment) or an LWPOLYLINE (a composite of
  // segments and bulge arcs), with its properties; false for anything else.
  bool read(const resbuf_16* data);

  // The crossings with each fence segment in order, along the curve; the
  // curve's own start and end points do not count. A crossing at a fence
  // point is taken once. Answers the number of items.
  int intersect(const GcGePoint2dArray& fence);

  // The entity's curve with the boxes of its numbers cut out, as new entity
  // lists with its properties and its XData (polylines stay polylines).
  // Sorts the items by fence segment and curve parameter first. The caller
  // frees the lists.
  std::vector<resbuf_16*> gapPieces(const qtrnTextSteps& steps);

  // The number texts in item order.
  std::vector<resbuf_16*> numberTexts(const Export2D* table, const qtrnTextStyle& style,
                                      const qtrnTextSteps& steps) const;

  const resbuf_16* data() const { return data_; }
  const GcGeCurve2d* curve() const { return curve_.get(); }
  const entProps& props() const { return props_; }
  std::vector<qtrnNumItem>& items() { return items_; }
  const std::vector<qtrnNumItem>& items() const { return items_; }

 private:
  const resbuf_16* data_ = nullptr;
  std::unique_ptr<GcGeCurve2d> curve_;
  entProps props_;
  std::vector<qtrnNumItem> items_;
};

class qtrnEntityList {
 public:
  // Walks the selection buffer: lines and polylines join the list, every
  // other entity is queued again unchanged. Answers the list's size.
  int collect(const Export2D* table);
  // Intersects every entity with the fence; an entity without crossings is
  // queued again unchanged and leaves the list. Answers the list's size.
  int intersect(const Export2D* table);
  // Gives the crossings their numbers in fence order: the first the start,
  // each next one the previous plus the step.
  void number(long long start, long long step, int digits);
  // Queues the pieces of every entity with its gaps cut.
  void cutGaps(const Export2D* table, const qtrnTextSteps& steps);
  // Queues the number texts.
  void writeTexts(const Export2D* table, const qtrnTextStyle& style, const qtrnTextSteps& steps);

  std::vector<std::unique_ptr<qtrnEntity>>& entities() { return entities_; }
  GcGePoint2dArray& fence() { return fence_; }

 private:
  std::vector<std::unique_ptr<qtrnEntity>> entities_;
  GcGePoint2dArray fence_;
};
