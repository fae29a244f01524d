#include "generator.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string_view>

#include "resbuf/chain.h"

namespace guidestandin {

namespace {

constexpr double kElbowRadius = 100.0;
constexpr double kDefaultDiameter = 20.0;
constexpr char kMarkLayer[] = "DEFPOINTS";

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  if (text.empty())
    return parts;
  for (;;) {
    std::size_t end = text.find(separator);
    parts.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos)
      return parts;
    text.remove_prefix(end + 1);
  }
}

void setValue(valueList& values, const std::string& key, const std::string& value) {
  for (auto& [own, ownValue] : values)
    if (own == key) {
      ownValue = value;
      return;
    }
  values.emplace_back(key, value);
}

const std::string* findValue(const valueList& values, const char* key) {
  for (const auto& [own, value] : values)
    if (own == key)
      return &value;
  return nullptr;
}

// A number at least 0, or -1 for a missing, empty, malformed, negative or
// infinite value.
double nonNegative(const std::string* text) {
  if (!text || text->empty())
    return -1.0;
  char* end = nullptr;
  double value = std::strtod(text->c_str(), &end);
  if (*end != '\0' || !std::isfinite(value) || value < 0.0)
    return -1.0;
  return value;
}

// A positive number, or 0 for a missing, empty, malformed or other value.
double positive(const std::string* text) {
  if (!text || text->empty())
    return 0.0;
  char* end = nullptr;
  double value = std::strtod(text->c_str(), &end);
  if (*end != '\0' || !std::isfinite(value) || value <= 0.0)
    return 0.0;
  return value;
}

class chainBuilder {
 public:
  ~chainBuilder() { freeResbufA(head_, false); }
  bool ok() const { return ok_; }
  resbuf_16* release() {
    resbuf_16* head = head_;
    head_ = nullptr;
    return head;
  }
  void add(resbuf_16* part) {
    if (!part) {
      ok_ = false;
      return;
    }
    lastResbuf(&head_)->rbnext = part;
  }

  void line(double x1, double y1, double x2, double y2, const char* layer, int color = -1) {
    const double from[3] = {x1, y1, 0.0}, to[3] = {x2, y2, 0.0};
    if (color < 0)
      add(buildResbufA(0, 0, "LINE", 8, layer, 10, from, 11, to, kBuildEndDxf));
    else
      add(buildResbufA(0, 0, "LINE", 8, layer, 62, color, 10, from, 11, to, kBuildEndDxf));
  }
  // A connection mark: the point and one unit along the outward direction.
  void mark(double x, double y, double dx, double dy, int color = -1) {
    line(x, y, x + dx, y + dy, kMarkLayer, color);
  }
  void arc(double cx, double cy, double radius, double from, double to) {
    const double centre[3] = {cx, cy, 0.0};
    add(buildResbufA(0, 0, "ARC", 8, "0", 10, centre, 40, radius, 50, from, 51, to,
                     kBuildEndDxf));
  }
  void circle(double cx, double cy, double radius) {
    const double centre[3] = {cx, cy, 0.0};
    add(buildResbufA(0, 0, "CIRCLE", 8, "0", 10, centre, 40, radius, kBuildEndDxf));
  }
  void text(short code, const char* value) { add(buildResbufA(0, code, value, kBuildEndDxf)); }

 private:
  resbuf_16* head_ = nullptr;
  bool ok_ = true;
};

}  // namespace

std::string pointSet(const std::string& points, int variant) {
  std::vector<std::string> fields = split(points, '\n');
  for (std::string& field : fields)
    if (!field.empty() && field.back() == '\r')
      field.pop_back();
  std::vector<std::string> sets;
  std::size_t at = 0;
  while (at < fields.size() && !fields[at].empty()) {
    long count = std::strtol(fields[at].c_str(), nullptr, 10);
    std::size_t end = at + 1 + std::size_t(count > 0 ? count : 0) * 4;
    if (count <= 0 || end > fields.size())
      break;
    std::string set;
    for (std::size_t i = at; i < end; ++i)
      set += fields[i] + "\n";
    sets.push_back(std::move(set));
    at = end;
  }
  if (sets.empty())
    return {};
  return variant >= 0 && std::size_t(variant) < sets.size() ? sets[std::size_t(variant)] : sets[0];
}

valueList partValues(const partRequest& request) {
  valueList values;
  for (const std::string& line : split(request.databaseParameters, '\n')) {
    std::string text = line;
    if (!text.empty() && text.back() == '\r')
      text.pop_back();
    std::vector<std::string> fields = split(text, '|');
    if (fields.empty() || fields[0].empty())
      continue;
    setValue(values, fields[0], fields.size() > 3 ? fields[3] : std::string());
  }
  std::vector<std::string> keys = split(request.keys, '/');
  std::vector<std::string> given = split(request.values, '/');
  for (std::size_t i = 0; i < keys.size(); ++i) {
    std::string key = keys[i];
    if (!key.empty() && key[0] == '#')
      key.erase(0, 1);
    if (!key.empty())
      setValue(values, key, i < given.size() ? given[i] : std::string());
  }
  return values;
}

bool generatePart(const partRequest& request, resbuf_16** geometry, resbuf_16** xdata) {
  *geometry = nullptr;
  *xdata = nullptr;
  valueList values = partValues(request);
  const std::string* angleText = findValue(values, "U");
  const std::string* lengthText = findValue(values, "L");
  const std::string* diameterText = findValue(values, "DN");
  const std::string* heightText = findValue(values, "V");
  double diameter = positive(diameterText);
  if (diameter == 0.0)
    diameter = kDefaultDiameter;

  chainBuilder shape;
  const char* type = "0";
  if (angleText && !angleText->empty()) {
    // An elbow: from A at the origin (pointing along -X) round a fixed
    // radius to the left by the angle U in degrees, to B.
    double degrees = positive(angleText);
    if (degrees == 0.0 || degrees > 180.0)
      return false;
    double sweep = degrees * std::numbers::pi / 180.0;
    if (request.variant == 1 || request.variant == 2) {
      // Seen from above, an elbow that bends up or down runs along the
      // axis over its bend's extent, B straight ahead of A; the vertical
      // element (variant 2) marks where the pipe leaves the plan with a
      // circle at B.
      double extent = kElbowRadius * std::sin(sweep);
      double half = diameter / 2.0;
      shape.line(0.0, -half, extent, -half, "0");
      shape.line(extent, -half, extent, half, "0");
      shape.line(extent, half, 0.0, half, "0");
      shape.line(0.0, half, 0.0, -half, "0");
      if (request.variant == 2)
        shape.circle(extent, 0.0, half);
      shape.mark(0.0, 0.0, -1.0, 0.0);
      shape.mark(extent, 0.0, 1.0, 0.0, 7);
    } else {
      double start = -std::numbers::pi / 2.0;
      shape.arc(0.0, kElbowRadius, kElbowRadius, start, start + sweep);
      shape.mark(0.0, 0.0, -1.0, 0.0);
      shape.mark(kElbowRadius * std::sin(sweep), kElbowRadius * (1.0 - std::cos(sweep)),
                 std::cos(sweep), std::sin(sweep), 7);
    }
    type = "388";
  } else if (lengthText && !lengthText->empty()) {
    // A pipe piece of length L (0 too) and diameter DN along +X, A at the
    // origin.
    double length = nonNegative(lengthText);
    if (length < 0.0)
      return false;
    double half = diameter / 2.0;
    shape.line(0.0, -half, length, -half, "0");
    shape.line(length, -half, length, half, "0");
    shape.line(length, half, 0.0, half, "0");
    shape.line(0.0, half, 0.0, -half, "0");
    shape.line(0.0, 0.0, length, 0.0, kMarkLayer, 1);  // its axis: auxiliary
    shape.mark(0.0, 0.0, -1.0, 0.0);
    shape.mark(length, 0.0, 1.0, 0.0, 7);
    type = "387";
  } else if (heightText && !heightText->empty()) {
    // A vertical piece of height V and width DN hanging from the origin, as
    // a profile shows a riser or a passage: S (the plan's point, along +X)
    // and A (upwards) at the top, B (downwards) at the bottom.
    double height = positive(heightText);
    if (height == 0.0)
      return false;
    double half = diameter / 2.0;
    shape.line(-half, 0.0, half, 0.0, "0");
    shape.line(half, 0.0, half, -height, "0");
    shape.line(half, -height, -half, -height, "0");
    shape.line(-half, -height, -half, 0.0, "0");
    shape.mark(0.0, 0.0, 1.0, 0.0);
    shape.mark(0.0, 0.0, 0.0, 1.0);
    shape.mark(0.0, -height, 0.0, -1.0);
  } else if (const std::string* widthText = findValue(values, "ZP_G"); widthText && !widthText->empty()) {
    // A strip foundation in plan: its body G metres wide across the route
    // and 1000 along it, ahead of its one mark S at the origin (along +X).
    double width = nonNegative(widthText);
    if (width < 0.0)
      return false;
    double half = width * 1000.0 / 2.0;
    shape.line(0.0, -half, 1000.0, -half, "0");
    shape.line(1000.0, -half, 1000.0, half, "0");
    shape.line(1000.0, half, 0.0, half, "0");
    shape.line(0.0, half, 0.0, -half, "0");
    shape.mark(0.0, 0.0, 1.0, 0.0);
  } else {
    // Any other part: a symbol circle, without connection marks.
    shape.circle(0.0, 0.0, diameter);
  }

  chainBuilder data;
  data.text(1001, "KVZ_DATA");
  data.text(1000, request.itemId.c_str());
  data.text(1000, "_TYPE");
  data.text(1000, type);
  if (std::string points = pointSet(request.databasePoints, request.variant); !points.empty()) {
    data.text(1000, "_PTS");
    data.text(1000, points.c_str());
  }
  for (const auto& [key, value] : values) {
    data.text(1000, key.c_str());
    data.text(1000, value.c_str());
  }
  if (diameterText) {
    data.text(1000, "_DIM");
    data.text(1000, ("DN" + *diameterText).c_str());
  }
  for (const auto& [key, value] : request.extras) {
    data.text(1000, key.c_str());
    data.text(1000, value.c_str());
  }
  data.text(1000, "_NOTE");
  data.text(1000, "GUIDE");
  if (!shape.ok() || !data.ok())
    return false;
  *geometry = shape.release();
  *xdata = data.release();
  return true;
}

}  // namespace guidestandin
