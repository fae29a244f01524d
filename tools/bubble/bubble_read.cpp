// Reading one bubble group into a bubbleDrawData: the common values of
// its attributes, then the parameters and content by generation.
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bubble/bubble_entities.h"
#include "bubble/bubble_format.h"
#include "bubble/bubble_frame.h"
#include "bubble/bubble_masks.h"
#include "bubble/bubble_reader.h"
#include "bubble/bubble_strings.h"
#include "bubble/drawing_name.h"
#include "bubble/schema_library.h"
#include "platform/ui.h"
#include "shared/controls/message_box_res.h"
#include "table/export2d_calls.h"

namespace be = bubbleEntities;

namespace {

constexpr unsigned kMismatchText = 635;
constexpr unsigned kMismatchCaption = 514;
// The largest polygon a block name may give (the dialog's own limit).
constexpr unsigned long kMostSides = 100;

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

struct tagValue {
  CString tag;
  CString value;
};

// The attributes of a group (every list from the second on that is an
// ATTRIB) and the text values of the visible ones.
void readAttributes(const bubbleGroup& group, double w, bubbleTemplate& parameters,
                    std::vector<tagValue>& tags) {
  for (int i = 1; i < group.entities.length(); ++i) {
    const resbuf_16* attrib = group.entities[i].head();
    if (!be::isType(attrib, "ATTRIB")) continue;
    const resbuf_16* flags = be::group(attrib, 70);
    if (flags && !(flags->resval.rint & 1)) {
      if (const char* layer = be::text(attrib, 8)) parameters.textLayer = layer;
      const resbuf_16* height = be::group(attrib, 40);
      parameters.textHeight = (height ? height->resval.rreal : 1.0) / w;
      parameters.widthFactor = be::real(attrib, 41, 1.0);
      if (const char* style = be::text(attrib, 7)) parameters.textStyle = style;
      GcGePoint2d alignment;
      if (be::point(attrib, 11, alignment) && parameters.textHeight * w > 0.0) {
        parameters.diffFactor = group.insertPoint.distanceTo(alignment) / (parameters.textHeight * w);
        if (group.generation != 2) parameters.diffFactor -= 0.5;
      }
    }
    const char* tag = be::text(attrib, 2);
    if (!tag) continue;
    tagValue entry{tag, ""};
    const resbuf_16* value = be::group(attrib, 1);
    if (value) {
      entry.value = value->resval.rstring ? value->resval.rstring : "";
      for (const resbuf_16* rb = value->rbnext; rb; rb = rb->rbnext)
        if (rb->restype == 3 && rb->resval.rstring) entry.value += rb->resval.rstring;
    }
    tags.push_back(std::move(entry));
  }
}

// Digits only, without overflow; nullopt otherwise.
std::optional<unsigned long> number(const char* text) {
  if (!text || !*text) return std::nullopt;
  unsigned long value = 0;
  for (const char* c = text; *c; ++c) {
    if (*c < '0' || *c > '9') return std::nullopt;
    if (value > (std::numeric_limits<unsigned long>::max() - unsigned(*c - '0')) / 10) return std::nullopt;
    value = value * 10 + unsigned(*c - '0');
  }
  return value;
}

// The data lines of a current bubble ("T1_0", "T1_1", ...) back into one
// value each. A line's index places it only below the number of lines of
// its tag; lines of other indexes follow in their order, so that no index
// sizes anything.
void joinDataLines(std::vector<tagValue>& tags) {
  for (std::size_t i = 0; i < tags.size(); ++i) {
    const CString& tag = tags[i].tag;
    if (tag.GetLength() <= 2 || tag.Right(2) != "_0") continue;
    const CString prefix = tag.Left(tag.GetLength() - 1);  // up to and with its "_"
    std::vector<std::pair<std::optional<unsigned long>, CString>> lines;
    std::vector<tagValue> rest;
    std::size_t at = 0;
    for (std::size_t j = 0; j < tags.size(); ++j) {
      if (tags[j].tag.Left(prefix.GetLength()) == prefix) {
        lines.emplace_back(number(tags[j].tag.Mid(prefix.GetLength()).GetString()), tags[j].value);
        if (j == i) at = rest.size();
      } else {
        rest.push_back(tags[j]);
      }
    }
    std::vector<std::optional<CString>> placed(lines.size());
    std::vector<CString> others;
    for (auto& [index, value] : lines) {
      if (index && *index < placed.size() && !placed[*index])
        placed[*index] = value;
      else
        others.push_back(value);
    }
    CString joined;
    bool first = true;
    auto add = [&](const CString& line) {
      if (!first) joined += "\r\n";
      joined += line;
      first = false;
    };
    for (const auto& line : placed)
      if (line) add(*line);
    for (const CString& line : others) add(line);
    while (joined.Right(2) == "\r\n") joined = joined.Left(joined.GetLength() - 2);
    rest.insert(rest.begin() + std::ptrdiff_t(at), tagValue{tag.Left(tag.GetLength() - 2), joined});
    tags = std::move(rest);
    i = at;
  }
}

// "VL_BUBBLE_<parts>_<sides>_<angle>", case counting.
bool readBlockName(const char* name, bubbleTemplate& parameters) {
  if (!name) return false;
  CString text = name;
  const int prefix = int(std::char_traits<char>::length(kBubbleBlockPrefix));
  if (text.Left(prefix) != kBubbleBlockPrefix) return false;
  CString rest = text.Mid(prefix);
  int first = rest.Find('_');
  int second = first < 0 ? -1 : rest.Find('_', first + 1);
  if (first < 0 || second < 0) return false;
  auto parts = number(rest.Left(first).GetString());
  auto sides = number(rest.Mid(first + 1, second - first - 1).GetString());
  auto angle = number(rest.Mid(second + 1).GetString());
  if (!parts || !sides || !angle || *sides > kMostSides || *angle > 360) return false;
  parameters.sideHas = *sides > 0;
  parameters.sideNum = *sides > 0 ? int(*sides) : 3;
  parameters.bubbleAngle = double(*angle);
  return true;
}

CString displayText(const CString& upper, const CString& lower) {
  return lower.IsEmpty() ? upper : upper + "/" + lower;
}

// The mask of an older bubble's text: "/P" (else "/L") becomes "/&S", the
// first digits "&N", and "/&S" is added without a "/"; the no-mask when the
// text does not fit it.
CString oldMask(const CString& text) {
  CString mask = text;
  int side = mask.Find("/P");
  if (side < 0) side = mask.Find("/L");
  if (side >= 0) mask = mask.Left(side) + "/&S" + mask.Mid(side + 2);
  int digit = 0;
  while (digit < mask.GetLength() && (mask[digit] < '0' || mask[digit] > '9')) ++digit;
  if (digit < mask.GetLength()) {
    int end = digit;
    while (end < mask.GetLength() && mask[end] >= '0' && mask[end] <= '9') ++end;
    mask = mask.Left(digit) + "&N" + mask.Mid(end);
  }
  if (mask.Find('/') < 0) mask += "/&S";
  CString number, sideText;
  CStringArray integers, characters;
  if (!maskParse(mask, text, number, sideText, false, false, integers, characters)) return maskNoMask();
  return mask;
}

void addColumn(bubbleMaskData& content, const CString& name, const CString& value) {
  content.names.Add(name);
  content.values.Add(value);
  content.enableData = true;
}

}  // namespace

int bubbleGroup::read(bubbleDrawData& out, kvzDatabase::Database* schema, int& flags,
                      const Export2D* table) const {
  if (entities.isEmpty()) return -1;
  const double w = bubblePaperFactor(table);
  if (!(w > 0.0) || !std::isfinite(w)) return -1;
  const resbuf_16* insert = entities[0].head();
  bubbleTemplate parameters;
  bubbleMaskData content;
  unsigned kind = kBubbleKindBesideLine;

  if (const char* layer = be::text(insert, 8)) parameters.bubbleLayer = layer;
  std::vector<tagValue> tags;
  readAttributes(*this, w, parameters, tags);
  const double scale = std::fabs(be::real(insert, 41, 1.0));
  parameters.sizeBy = 1;
  parameters.angleByHole = false;
  parameters.angle = degrees(be::real(insert, 50, 0.0));

  CString upper, lower;
  if (generation == 2) {
    joinDataLines(tags);
    if (!readBlockName(be::text(insert, 2), parameters)) return -1;
    parameters.size = (be::group(insert, 41) ? scale : 1.0) / (w * 0.5);
    std::vector<const resbuf_16*> items = be::items(be::application(insert, kBubbleToolsApp));
    static constexpr short kTypes[] = {1070, 1070, 1000, 1000, 1070, 1070, 1000, 1000};
    if (items.size() < std::size(kTypes)) return -1;
    for (std::size_t i = 0; i < std::size(kTypes); ++i)
      if (items[i]->restype != kTypes[i]) return -1;
    auto itemText = [&](std::size_t i) { return CString(items[i]->resval.rstring ? items[i]->resval.rstring : ""); };
    if (items[0]->resval.rint < 0 || unsigned(items[0]->resval.rint) >= kBubbleKindCount) return -1;
    kind = unsigned(items[0]->resval.rint);
    const int kindValue = items[1]->resval.rint;
    if (kind == kBubbleKindLeader) parameters.leaderType = kindValue >= 0 && kindValue <= 2 ? unsigned(kindValue) : 0;
    if (kind == kBubbleKindMultiLeader)
      parameters.multiLeaderType = kindValue >= 0 && kindValue <= 3 ? unsigned(kindValue) : 0;
    content.mask = itemText(2);
    content.enableSchema = items[4]->resval.rint != 0;
    content.schemaScale = items[5]->resval.rint != 0;
    content.schemaId = itemText(6);
    content.action = itemText(7);
    for (const tagValue& entry : tags) {
      if (entry.tag.CompareNoCase(kBubbleUpperTag) == 0)
        upper = entry.value;
      else if (entry.tag.CompareNoCase(kBubbleLowerTag) == 0)
        lower = entry.value;
      else
        addColumn(content, entry.tag, entry.value);
    }
    CString text = displayText(upper, lower);
    if (!maskConvert(content.mask, text, true)) {
      content.mask = maskNoMask();
      flags |= kBubbleMaskMismatch;
    }
    content.desc = text;
  } else if (generation == 0) {
    parameters.size = 4.0 * (be::group(insert, 41) ? scale : 1.0) / w;
    parameters.sideHas = false;
    parameters.sideNum = 3;
    CStringArray path;
    for (const resbuf_16* rb : be::items(be::application(insert, "VL_LT_DESC")))
      if (rb->restype == 1000 && rb->resval.rstring && *rb->resval.rstring) path.Add(rb->resval.rstring);
    if (const resbuf_16* action = be::application(insert, "ACTION")) {
      std::vector<const resbuf_16*> items = be::items(action);
      if (items.empty() || items[0]->restype != 1000) return -1;
      content.action = items[0]->resval.rstring ? items[0]->resval.rstring : "";
    } else {
      content.action = bubbleStrings::load(bubbleStrings::kNoMask);
    }
    CString element;
    for (const tagValue& entry : tags) {
      if (entry.tag.CompareNoCase("T1") == 0) {
        upper = entry.value;
      } else if (entry.tag.CompareNoCase("T2") == 0) {
        lower = entry.value;
      } else if (entry.tag.CompareNoCase("S2") == 0) {
        element = entry.value;
      } else if (entry.tag.CompareNoCase("S1") != 0 && entry.tag.CompareNoCase("S3") != 0) {
        auto position = number(entry.tag.GetString());
        CString name = position && *position >= 1 && *position <= 10
                           ? bubbleStrings::load(kStandardColumns[*position - 1])
                           : entry.tag;
        addColumn(content, name, entry.value);
      }
    }
    CString text = displayText(upper, lower);
    content.mask = oldMask(text);
    maskConvert(content.mask, text, true);
    content.desc = text;
    kind = kBubbleKindBesideLine;
    CString id;
    if (!element.IsEmpty() && schema && findSchemaId(schema, path, element, id)) {
      content.enableSchema = true;
      content.schemaId = id;
    }
  } else if (generation == 1) {
    parameters.size = (be::group(insert, 41) ? scale : 1.0) / w;
    parameters.sideHas = false;
    parameters.sideNum = 3;
    const resbuf_16* app = be::application(insert, "VL_ASSOCDESC1");
    if (!app) return -1;
    std::vector<const resbuf_16*> items = be::items(app);
    if (items.size() >= 2 && items[0]->restype == 1000 && items[1]->restype == 1070) {
      CString joined;
      for (std::size_t i = 2; i < items.size(); ++i)
        if (items[i]->restype == 1000 && items[i]->resval.rstring) joined += items[i]->resval.rstring;
      // Line ends as CR LF.
      CString lines;
      for (int i = 0; i < joined.GetLength(); ++i) {
        char c = joined[i];
        if (c == '\r' || c == '\n') {
          lines += "\r\n";
          if (c == '\r' && i + 1 < joined.GetLength() && joined[i + 1] == '\n') ++i;
        } else {
          lines += c;
        }
      }
      addColumn(content, bubbleStrings::load(bubbleStrings::kGeneralTexts), lines);
    }
    content.mask = maskNoMask();
    content.enableSchema = false;
    content.schemaScale = false;
    content.schemaId.Empty();
    content.action = bubbleDrawingName();
    for (const tagValue& entry : tags) {
      if (entry.tag.CompareNoCase(kBubbleUpperTag) == 0)
        upper = entry.value;
      else if (entry.tag.CompareNoCase(kBubbleLowerTag) == 0)
        lower = entry.value;
      else
        addColumn(content, entry.tag, entry.value);
    }
    content.desc = displayText(upper, lower);
    int lines = 0, leaders = 0;
    for (const T_rb_container& part : parts) {
      if (be::isType(part.head(), "LINE")) ++lines;
      if (be::isType(part.head(), "LEADER")) ++leaders;
    }
    kind = (lines == 1 || lines == 2) && leaders == 0 ? kBubbleKindOnLine
           : lines == 0 && leaders == 1               ? kBubbleKindLeader
           : lines == 0 && leaders > 1                ? kBubbleKindMultiLeader
                                                      : kBubbleKindAtPoint;
  } else {
    return -1;
  }

  content.lastUsed = false;
  if (out.content)
    *out.content = content;
  else
    out.content = std::make_unique<bubbleMaskData>(content);
  if (out.parameters)
    *out.parameters = parameters;
  else
    out.parameters = std::make_unique<bubbleTemplate>(parameters);
  out.kind = kind;
  if (out.points.isEmpty()) out.points.append(insertPoint);
  out.entities = entities;
  out.keptEntities = parts;
  return 1;
}

void reportMaskMismatch(int flags) {
  if (!(flags & kBubbleMaskMismatch)) return;
  messageBoxRes(export2d::getMainWindow(findExport2D()), MAKEINTRESOURCEA(kMismatchText), MB_OK | MB_ICONINFORMATION,
                MAKEINTRESOURCEA(kMismatchCaption));
}
