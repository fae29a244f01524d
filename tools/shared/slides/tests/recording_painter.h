// A painter that writes down every call as a line of text, and can refuse
// the call of a given number to stop the replay.
#pragma once

#include <string>
#include <vector>

#include "shared/slides/slide.h"

namespace slidetest {

class RecordingPainter : public vlAdeskSLD::GR {
public:
  std::vector<std::string> calls;
  int refuseCall = -1;  // the call (counted from 0) that answers false

  bool begin(double highX, double highY, double aspectRatio) override {
    return note("begin " + number(highX) + " " + number(highY) + " " + number(aspectRatio));
  }
  bool setColor(int color) override { return note("color " + std::to_string(color)); }
  bool drawVector(const vlAdeskSLD::Point& from, const vlAdeskSLD::Point& to) override {
    return note("vector " + point(from) + " " + point(to));
  }
  bool fillSolid(const vlAdeskSLD::Point* points, int count) override {
    std::string line = "fill";
    for (int i = 0; i < count; ++i) {
      line += ' ';
      line += point(points[i]);
    }
    return note(line);
  }
  bool end() override { return note("end"); }

private:
  bool note(std::string line) {
    calls.push_back(std::move(line));
    return int(calls.size()) - 1 != refuseCall;
  }
  static std::string number(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
  }
  static std::string point(const vlAdeskSLD::Point& p) {
    return std::to_string(p.x) + "," + std::to_string(p.y);
  }
};

}  // namespace slidetest
