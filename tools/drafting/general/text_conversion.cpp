#include "drafting/general/text_conversion.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/afx/afx.h"
#include "shared/controls/delayed_wait.h"
#include "shared/entities/ent_builders.h"
#include "shared/ltent/lt_text.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"

namespace {

constexpr unsigned kWaitDelay = 500;

CString resourceString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

const char* applicationCaption(const Export2D* table) {
  const char* caption = table && table->GetCaption ? table->GetCaption() : nullptr;
  return caption ? caption : "ERROR";
}

// The font file (3) of a text style, empty when the style or its font is
// not found. The record stays the table's.
std::string styleFont(const Export2D* table, const char* style) {
  const resbuf_16* record = export2d::tableSearch(table, "STYLE", style);
  const resbuf_16* rb = record ? rbFind(record, 3) : nullptr;
  return rb && rb->resval.rstring ? rb->resval.rstring : "";
}

struct sortedText {
  double y;
  ltText2D* text;
};

}  // namespace

std::string mtextLiteral(const char* text) {
  std::string out;
  for (const char* c = text ? text : ""; *c; ++c) {
    if (*c == '\\' || *c == '{' || *c == '}')
      out += '\\';
    out += *c;
  }
  return out;
}

int mergeTextsToMtext(const Export2D* table) {
  CString prompt = resourceString(168);
  if (export2d::selectEntities(table, prompt.GetString(), 2, 0) != RTNORM)
    return -1;
  delayedWait wait(CWnd::FromHandle(export2d::getMainWindow(table)), 169, applicationCaption(table));
  wait.start(kWaitDelay);
  if (export2d::selectEntities(table, "", 0, 4) != RTNORM)
    return -1;

  export2d::DXF_HEADER_BIN(table);
  std::vector<std::unique_ptr<ltText2D>> texts;
  for (const resbuf_16* data = export2d::alt_entnext(table, 1); data; data = export2d::alt_entnext(table, 0)) {
    auto text = std::make_unique<ltText2D>();
    if (text->setData(data) == kLtReadOk && text->height() != 0.0)
      texts.push_back(std::move(text));
    else
      export2d::alt_entmake_bin(table, data);
  }

  if (!texts.empty()) {
    std::vector<sortedText> order;
    for (auto& t : texts)
      order.push_back({t->position().y, t.get()});
    std::stable_sort(order.begin(), order.end(),
                     [](const sortedText& a, const sortedText& b) { return a.y > b.y; });

    const ltText2D& first = *order.front().text;
    GcGePoint2d origin;
    GcGeVector2d xVector;
    GcGeVector2d yVector;
    first.getFrame(origin, xVector, yVector);
    GcGePoint2d anchor;
    int rowBase;
    switch (first.vAlign()) {
      case 2:
        anchor = origin + yVector * 0.5;
        rowBase = 3;
        break;
      case 3:
        anchor = origin;
        rowBase = 6;
        break;
      default:
        anchor = origin + yVector;
        rowBase = 0;
        break;
    }
    int attachment = rowBase + (first.hAlign() == 1 ? 2 : first.hAlign() == 2 ? 3 : 1);

    std::string contents = mtextLiteral(first.text());
    std::string style = first.style() ? first.style() : "";
    double height = first.height();
    int colour = first.props().color;
    double minX = 0.0;
    double maxX = 0.0;
    bool firstX = true;
    for (const sortedText& entry : order) {
      const ltText2D& t = *entry.text;
      GcGePoint2d o;
      GcGeVector2d xv;
      GcGeVector2d yv;
      t.getFrame(o, xv, yv);
      for (double x : {o.x, (o + xv + yv).x}) {
        if (firstX || x < minX)
          minX = x;
        if (firstX || x > maxX)
          maxX = x;
        firstX = false;
      }
      if (&t == &first)
        continue;
      contents += ' ';
      std::string itsStyle = t.style() ? t.style() : "";
      if (itsStyle != style) {
        style = itsStyle;
        std::string font = styleFont(table, style.c_str());
        if (!font.empty())
          contents += "\\F" + font + ";";
      }
      if (t.height() != height) {
        height = t.height();
        char code[64];
        std::snprintf(code, sizeof code, "\\H%.4f;", height);
        contents += code;
      }
      if (t.props().color != colour) {
        colour = t.props().color;
        contents += "\\C" + std::to_string(colour) + ";";
      }
      contents += mtextLiteral(t.text());
    }

    if (resbuf_16* mtext = entBuilder2D::mtext(first.props(), anchor, first.height(), maxX - minX, attachment,
                                               5, contents.c_str(), first.style(), first.rotation(), 1, 1.0)) {
      export2d::alt_entmake_bin(table, mtext);
      rbFree(mtext);
    }
  }
  texts.clear();
  export2d::DXF_EOF_BIN(table, 1);
  wait.stop();
  return 1;
}
