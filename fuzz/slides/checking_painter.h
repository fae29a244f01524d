// A painter for the fuzz targets: checks the order of the calls and the
// size of every fill, counts them, and refuses a chosen call.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "shared/slides/slide.h"

namespace slidefuzz {

inline void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

class CheckingPainter : public vlAdeskSLD::GR {
public:
  long calls = 0;
  long refuseCall = -1;
  bool begun = false;
  bool ended = false;
  long long sum = 0;  // of everything drawn, to compare two replays

  bool begin(double highX, double highY, double aspectRatio) override {
    check(!begun && calls == 0, "begin comes first, once");
    check(highX >= 0 && highY >= 0 && aspectRatio >= 0, "header values are unsigned");
    begun = true;
    return next();
  }
  bool setColor(int color) override {
    inside();
    check(color >= 0 && color <= 255, "a colour is a byte");
    sum += color;
    return next();
  }
  bool drawVector(const vlAdeskSLD::Point& from, const vlAdeskSLD::Point& to) override {
    inside();
    sum += from.x + 3LL * from.y + 5LL * to.x + 7LL * to.y;
    return next();
  }
  bool fillSolid(const vlAdeskSLD::Point* points, int count) override {
    inside();
    check(count >= 1 && count <= vlAdeskSLD::kMaxFillVertices, "fills hold 1 to 20 points");
    for (int i = 0; i < count; ++i) {
      check(points[i].y >= 0, "fill vertices have no negative y");
      sum += points[i].x + points[i].y;
    }
    return next();
  }
  bool end() override {
    inside();
    ended = true;
    return next();
  }

private:
  void inside() { check(begun && !ended, "calls come between begin and end"); }
  bool next() { return calls++ != refuseCall; }
};

}  // namespace slidefuzz
