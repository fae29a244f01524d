#include "annotation/descriptions/dim_desc_output.h"

#include <algorithm>
#include <cmath>

#include "annotation/descriptions/dim_desc_dlg.h"
#include "app/ucs_matrices.h"
#include "shared/entities/ent_builders.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// The texts read best when they run within a right angle of the user X
// axis turned by this much.
constexpr double kReadingTurn = 0.17453292519943295;
// The width of a character in text heights, for the shelf under a label.
constexpr double kCharacterWidth = 0.78;
constexpr double kRakeStubLength = 3.0;

// The angle between two directions, 0 to pi.
double angleBetween(const GcGeVector2d& a, const GcGeVector2d& b) {
  return std::atan2(std::fabs(a.crossProduct(b)), a.dotProduct(b));
}

GcGeVector2d readingReference() {
  GcGeVector2d userX = GcGeVector2d(1.0, 0.0).transformBy(ucsToWcsMatrix());
  return userX.rotateBy(kReadingTurn);
}

GcGeVector2d unit(const GcGeVector2d& v) {
  return v.isZeroLength() ? v : v.normal();
}

std::vector<std::string> splitAtLineFeeds(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

dimDescTally::list tallyOf(const dimDescItem& item) {
  dimDescTally::list own;
  for (const std::string& text : item.texts)
    dimDescTally::add(own, text);
  return own;
}

}  // namespace

bool anyUndescribed(const std::vector<dimDescItem>& items) {
  return std::any_of(items.begin(), items.end(), [](const dimDescItem& item) { return item.letter == 0; });
}

dimDescOutput::dimDescOutput(const dimDescSettings& settings, const dimDescLine& line, std::string layer,
                             std::string style, const Export2D* table)
    : settings_(settings), line_(line), layer_(std::move(layer)), style_(std::move(style)), table_(table) {
  lineProps_.layer = tickProps_.layer = textProps_.layer = layer_.c_str();
  lineProps_.color = settings.lineColor;
  tickProps_.color = settings.crossColor;
  textProps_.color = 256;
}

dimDescOutput::~dimDescOutput() {
  for (resbuf_16* chain : chains_)
    rbFree(chain);
}

void dimDescOutput::add(resbuf_16* chain) {
  if (chain)
    chains_.push_back(chain);
}

void dimDescOutput::addLine(const entProps& props, const GcGePoint2d& from, const GcGePoint2d& to) {
  add(entBuilder2D::line(props, from, to));
}

void dimDescOutput::addText(const GcGePoint2d& at, const std::string& text, double rotation, int hAlign,
                            int vAlign) {
  add(entBuilder2D::text(textProps_, at, settings_.textHeight, text.c_str(), rotation, settings_.textWidth,
                         0.0, style_.c_str(), 0, hAlign, at, vAlign));
}

void dimDescOutput::addTicks(const std::vector<dimDescItem>& items, const GcGeVector2d& direction) {
  GcGeVector2d k = unit(GcGeVector2d(direction).rotateBy(kPi / 4)) * (settings_.obliqueLength * 0.5);
  for (const dimDescItem& item : items)
    addLine(tickProps_, item.crossing + k, item.crossing - k);
}

bool dimDescOutput::askTexts(bool listMode, std::vector<std::string>& texts,
                             std::vector<std::string>& underlines) {
  DimDescDlg dialog(CWnd::FromHandle(export2d::getMainWindow(table_)), table_);
  dialog.listMode = listMode ? 1 : 0;
  dialog.letter = line_.profession;
  for (const std::string& text : texts)
    dialog.texts.Add(CString(text.c_str()));
  for (const std::string& text : underlines)
    dialog.underlines.Add(CString(text.c_str()));
  if (dialog.DoModal() != IDOK)
    return false;
  texts.clear();
  for (INT_PTR i = 0; i < dialog.texts.GetSize(); ++i)
    texts.emplace_back(dialog.texts[i].GetString());
  underlines.clear();
  for (INT_PTR i = 0; i < dialog.underlines.GetSize(); ++i)
    underlines.emplace_back(dialog.underlines[i].GetString());
  return true;
}

bool dimDescOutput::listLabels(std::vector<dimDescItem>& items, const dimDescTally& tally) {
  const GcGeVector2d w = line_.along;
  GcGeVector2d u = GcGeVector2d(w).perpVector();
  bool forward = true;
  if (angleBetween(u, readingReference()) > kPi / 2) {
    u.negate();
    forward = false;
    std::reverse(items.begin(), items.end());
  }

  std::vector<std::string> entries;
  if (line_.profession == 'E') {
    if (tally.texts.size() < 2) {
      entries.push_back(dimDescTally::join(tally.texts, ", ", true));
    } else {
      dimDescTally::list fresh;
      for (const dimDescItem& item : items)
        for (const std::string& text : item.texts)
          dimDescTally::add(fresh, text);
      dimDescTally::sortByText(fresh);
      for (const dimDescTally::entry& e : fresh)
        entries.push_back(dimDescTally::countForm(e));
    }
  } else if (tally.texts.size() < 2) {
    entries.push_back(dimDescTally::join(tally.texts, ", ", false));
  } else {
    for (const dimDescItem& item : items)
      entries.push_back(dimDescTally::join(tallyOf(item), ", ", false));
  }
  std::vector<std::string> underlines;
  for (const dimDescTally::entry& e : tally.underlines)
    if (!e.text.empty())
      underlines.push_back(e.text);
  if (anyUndescribed(items) && !askTexts(true, entries, underlines))
    return false;

  std::size_t longest = 0;
  for (const std::string& entry : entries)
    longest = std::max(longest, entry.size());
  const double height = settings_.textHeight;
  const double bound = settings_.textBound;
  GcGeVector2d a = u * bound;
  GcGeVector2d b = u * (double(longest) * height * settings_.textWidth * kCharacterWidth) + a * 2.0;
  GcGeVector2d c = w * bound;
  if (forward)
    c.negate();
  GcGeVector2d d = w * (2.0 * bound + height);
  int vAlign = 0;
  if (settings_.rakeMode) {
    c = GcGeVector2d(0.0, 0.0);
    b = unit(b) * (kRakeStubLength * settings_.factor);
    a = a + b;
    vAlign = 2;
  }
  const GcGeVector2d step = forward ? -d : d;
  const double rotation = u.angle();

  GcGePoint2d q = line_.free;
  int allLines = 0, lastLines = 0;
  for (const std::string& entry : entries) {
    addLine(lineProps_, q, q + b);
    std::vector<std::string> lines = splitAtLineFeeds(entry);
    for (auto text = lines.rbegin(); text != lines.rend(); ++text) {
      addText(q + a + c, *text, rotation, 0, vAlign);
      q = q + step;
    }
    allLines += int(lines.size());
    lastLines = int(lines.size());
  }
  q = q - step * double(forward ? allLines : lastLines);
  addLine(lineProps_, q, line_.far);

  if (!forward) {
    d.negate();
    q = line_.free;
  }
  q = q + d;
  d = unit(d) * (bound + height);
  for (const std::string& text : underlines) {
    addText(q + a + c, text, rotation, 0, vAlign);
    q = q + d;
  }
  addTicks(items, u);
  return true;
}

bool dimDescOutput::singleText(std::vector<dimDescItem>& items, const dimDescTally& tally) {
  dimDescTally::list underlineList;
  for (const dimDescTally::entry& e : tally.underlines)
    if (!e.text.empty())
      underlineList.push_back(e);
  std::string text = dimDescTally::join(tally.texts, ", ", false);
  std::string underline = dimDescTally::joinTexts(underlineList, ", ");

  GcGeVector2d v = line_.along;
  bool forward = true;
  if (angleBetween(v, readingReference()) > kPi / 2) {
    v.negate();
    forward = false;
  } else {
    std::reverse(items.begin(), items.end());
  }

  if (line_.profession == 'E') {
    dimDescTally::list sorted = tally.texts;
    dimDescTally::sortByText(sorted);
    text = dimDescTally::join(sorted, ", ", true);
    if (sorted.size() >= 2) {
      text.clear();
      for (std::size_t i = 0; i < items.size(); ++i) {
        dimDescTally::list own = tallyOf(items[i]);
        dimDescTally::sortByText(own);
        if (i)
          text += ',';
        text += dimDescTally::join(own, "\n", true);
      }
    }
  } else if (tally.texts.size() != 1) {
    text.clear();
    bool first = true;
    for (const dimDescItem& item : items)
      for (const std::string& each : item.texts) {
        if (!first)
          text += ',';
        text += each;
        first = false;
      }
  }

  if (anyUndescribed(items)) {
    std::vector<std::string> texts{text}, underlines{underline};
    if (!askTexts(false, texts, underlines))
      return false;
    // A box the user left without a line keeps the text offered in it.
    if (!texts.empty())
      text = texts.front();
    if (!underlines.empty())
      underline = underlines.front();
  }

  GcGePoint2d p = line_.free;
  double width = 0.0, textHeight = 0.0;
  if (!settings_.useFixedLine && table_ && table_->GetTextExtents &&
      table_->GetTextExtents(text.c_str(), style_.c_str(), settings_.textHeight, settings_.textWidth, &width,
                             &textHeight)) {
    double needed = width + settings_.textIndent;
    GcGePoint2d crossing = items.front().crossing;
    if (items.back().crossing.distanceTo(p) < crossing.distanceTo(p))
      crossing = items.back().crossing;
    double distance = crossing.distanceTo(p);
    if (distance < needed)
      p = p + line_.along * (needed - distance);
  }
  addLine(lineProps_, p, line_.far);

  GcGeVector2d n = unit(v.perpVector()) * settings_.textBound;
  const double rotation = v.angle();
  if (text.find('\n') == std::string::npos)
    addText(p + n, text, rotation, forward ? 2 : 0, 0);
  else
    add(entBuilder2D::mtext(textProps_, p + n, settings_.textHeight, 0.0, forward ? 9 : 7, 0, text.c_str(),
                            style_.c_str(), rotation, 1, 1.0));
  if (!underline.empty())
    addText(p - n, underline, rotation, forward ? 2 : 0, 3);
  addTicks(items, v);
  return true;
}

void dimDescOutput::draw() {
  export2d::DXF_HEADER_BIN(table_);
  for (resbuf_16* chain : chains_)
    export2d::alt_entmake_bin(table_, chain);
  export2d::DXF_EOF_BIN(table_, 1);
}
