// Texts, block references and their attributes, leaders and the end of a
// sequence.
#include <cstring>
#include <string>

#include "shared/entities/build_common.h"
#include "shared/entities/ent_builders.h"

using namespace vl::entities;

namespace {

constexpr std::size_t kMTextPiece = 250;
constexpr std::size_t kEscapeLength = 7;  // "\U+xxxx"

// Where to cut a piece of at most kMTextPiece characters off `text` so that
// no "\U+xxxx" escape is split.
std::size_t pieceEnd(const char* text, std::size_t length) {
  if (length <= kMTextPiece) return length;
  std::size_t cut = kMTextPiece;
  for (std::size_t j = cut - (kEscapeLength - 1); j < cut; ++j)
    if (std::strncmp(text + j, "\\U+", 3) == 0) return j;
  return cut;
}

}  // namespace

namespace entBuilder2D {

resbuf_16* text(const entProps& props, const GcGePoint2d& position, double height,
                const char* text, double rotation, double widthFactor, double oblique,
                const char* style, int generation, int hAlign, const GcGePoint2d& alignment,
                int vAlign, const resbuf_16* extra) {
  return build("TEXT", props, [&](chainWriter& w) {
    w.point(10, position);
    w.real(40, height);
    w.str(1, text);
    w.real(50, rotation);
    w.real(41, widthFactor);
    w.real(51, oblique);
    if (style) w.str(7, style);
    w.integer(71, generation);
    w.integer(72, hAlign);
    w.point(11, alignment);
    w.integer(73, vAlign);
    w.copy(extra);
  });
}

resbuf_16* mtext(const entProps& props, const GcGePoint2d& position, double height, double width,
                 int attachment, int direction, const char* contents, const char* style,
                 double rotation, int lineSpacingStyle, double lineSpacingFactor) {
  return build("MTEXT", props, [&](chainWriter& w) {
    w.point(10, position);
    w.real(40, height);
    w.real(41, width);
    w.integer(71, attachment);
    w.integer(72, direction);
    const char* rest = contents ? contents : "";
    std::size_t length = std::strlen(rest);
    while (length > kMTextPiece) {
      std::size_t end = pieceEnd(rest, length);
      w.str(3, std::string(rest, end).c_str());
      rest += end;
      length -= end;
    }
    w.str(1, rest);
    if (style) w.str(7, style);
    w.real(50, rotation);
    w.integer(73, lineSpacingStyle);
    w.real(44, lineSpacingFactor);
  });
}

resbuf_16* insertEx(const entProps& props, const GcGePoint2d* position, const char* block,
                    const double* scale, const double* rotation, int columns, int rows,
                    const double* spacing, bool attributesFollow) {
  return build("INSERT", props, [&](chainWriter& w) {
    w.str(100, "AcDbBlockReference");
    if (attributesFollow) w.integer(66, 1);
    w.str(2, block);
    w.point(10, position ? *position : GcGePoint2d::kOrigin);
    if (scale) {
      w.real(41, scale[0]);
      w.real(42, scale[1]);
      w.real(43, scale[2]);
    }
    if (rotation) w.real(50, *rotation);
    if (columns > 0 || rows > 0) {
      w.integer(70, columns > 0 ? columns : 1);
      w.integer(71, rows > 0 ? rows : 1);
      w.real(44, spacing ? spacing[0] : 0.0);
      w.real(45, spacing ? spacing[1] : 0.0);
    }
  });
}

resbuf_16* insert(const entProps& props, const char* block, const GcGePoint2d& position,
                  const GcGeScale2d& scale, double rotation) {
  double factors[3] = {scale.sx, scale.sy, 1.0};
  return insertEx(props, &position, block, factors, &rotation);
}

resbuf_16* attrib(const entProps& props, const GcGePoint2d* position, const double* height,
                  const char* tag, const char* value, const double* rotation,
                  const double* widthFactor, const double* oblique, const char* style,
                  int generation, int hAlign, const GcGePoint2d* alignment, int vAlign,
                  int flags) {
  return build("ATTRIB", props, [&](chainWriter& w) {
    w.str(100, "AcDbText");
    if (position) w.point(10, *position);
    if (height) w.real(40, *height);
    w.str(1, value);
    if (rotation) w.real(50, *rotation);
    if (widthFactor) w.real(41, *widthFactor);
    if (oblique) w.real(51, *oblique);
    if (style) w.str(7, style);
    w.integer(71, generation);
    w.integer(72, hAlign);
    if (alignment) w.point(11, *alignment);
    // The text's groups above belong to its AcDbText section; a drawing
    // file reader takes them only there.
    w.str(100, "AcDbAttribute");
    w.str(2, tag);
    w.integer(73, 0);
    w.integer(74, vAlign);
    w.integer(70, flags | 8);
  });
}

resbuf_16* leader(const entProps& props, const GcGePoint2dArray& vertices,
                  const char* arrowBlockHandle, const char* dimStyle, double arrowSize) {
  if (vertices.length() < 2) return nullptr;
  return build("LEADER", props, [&](chainWriter& w) {
    w.str(100, "AcDbLeader");
    w.str(3, dimStyle ? dimStyle : "Standard");
    w.integer(76, vertices.length());
    for (const GcGePoint2d& v : vertices) w.point(10, v);
    if (arrowBlockHandle) {
      w.str(1001, "ACAD");
      w.str(1000, "DSTYLE");
      w.str(1002, "{");
      w.integer(1070, 341);
      w.str(1005, arrowBlockHandle);
      if (arrowSize > 0.0) {
        w.integer(1070, 41);
        w.real(1040, arrowSize);
      }
      w.str(1002, "}");
    }
  });
}

resbuf_16* seqend() {
  return build("SEQEND", entProps(), [](chainWriter&) {});
}

}  // namespace entBuilder2D
