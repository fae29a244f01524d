// The call record, injected failures, pixel snapshots, PNG files and the
// comparison of images (platform/gdi_testing.h).
#include <png.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "objects.h"
#include "recording.h"

namespace vl::gdi {

struct CallRecorder::Impl {
  std::vector<CallRecord> calls;
};

struct FailureInjection::Impl {
  Failing call;
  int skip;
  int count;
  int failed = 0;
};

namespace {

struct Listeners {
  std::mutex lock;
  std::vector<CallRecorder::Impl*> recorders;
  std::vector<FailureInjection::Impl*> injections;
  std::atomic<int> recorderCount{0};
  std::atomic<int> injectionCount{0};
};

Listeners& listeners() {
  static Listeners* l = new Listeners;
  return *l;
}

}  // namespace

CallRecorder::CallRecorder() : impl_(new Impl) {
  Listeners& l = listeners();
  std::lock_guard guard(l.lock);
  l.recorders.push_back(impl_);
  ++l.recorderCount;
}

CallRecorder::~CallRecorder() {
  {
    Listeners& l = listeners();
    std::lock_guard guard(l.lock);
    l.recorders.erase(std::find(l.recorders.begin(), l.recorders.end(), impl_));
    --l.recorderCount;
  }
  delete impl_;
}

std::vector<CallRecord> CallRecorder::calls() const {
  std::lock_guard guard(listeners().lock);
  return impl_->calls;
}

std::vector<CallRecord> CallRecorder::calls(const std::string& name) const {
  std::vector<CallRecord> out;
  for (const CallRecord& r : calls())
    if (r.name == name) out.push_back(r);
  return out;
}

int CallRecorder::count(const std::string& name) const { return int(calls(name).size()); }

std::vector<CallRecord> CallRecorder::texts() const {
  std::vector<CallRecord> out;
  for (const CallRecord& r : calls())
    if (r.name.rfind("TextOut", 0) == 0 || r.name.rfind("ExtTextOut", 0) == 0 || r.name.rfind("DrawText", 0) == 0)
      out.push_back(r);
  return out;
}

void CallRecorder::clear() {
  std::lock_guard guard(listeners().lock);
  impl_->calls.clear();
}

bool recording() { return listeners().recorderCount.load(std::memory_order_relaxed) > 0; }

void record(CallRecord r) {
  Listeners& l = listeners();
  std::lock_guard guard(l.lock);
  for (CallRecorder::Impl* recorder : l.recorders) recorder->calls.push_back(r);
}

FailureInjection::FailureInjection(Failing call, int skip, int count) : impl_(new Impl{call, skip, count}) {
  Listeners& l = listeners();
  std::lock_guard guard(l.lock);
  l.injections.push_back(impl_);
  ++l.injectionCount;
}

FailureInjection::~FailureInjection() {
  {
    Listeners& l = listeners();
    std::lock_guard guard(l.lock);
    l.injections.erase(std::find(l.injections.begin(), l.injections.end(), impl_));
    --l.injectionCount;
  }
  delete impl_;
}

int FailureInjection::failed() const {
  std::lock_guard guard(listeners().lock);
  return impl_->failed;
}

bool shouldFail(Failing call) {
  Listeners& l = listeners();
  if (l.injectionCount.load(std::memory_order_relaxed) == 0) return false;
  std::lock_guard guard(l.lock);
  bool fail = false;
  for (FailureInjection::Impl* injection : l.injections) {
    if (injection->call != call) continue;
    if (injection->skip > 0) {
      --injection->skip;
      continue;
    }
    if (injection->count == 0) continue;
    if (injection->count > 0) --injection->count;
    ++injection->failed;
    fail = true;
  }
  return fail;
}

namespace {

Image imageOf(const Raster& r) {
  Image image;
  if (r.empty()) return image;
  image.width = r.width;
  image.height = r.height;
  image.pixels.resize(std::size_t(r.width) * std::size_t(r.height));
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x)
      image.pixels[std::size_t(y) * std::size_t(r.width) + std::size_t(x)] = toColor(r.get(x, y));
  return image;
}

}  // namespace

Image snapshot(HBITMAP bitmap) {
  auto b = find<Bitmap>(bitmap, OBJ_BITMAP);
  return b ? imageOf(b->raster) : Image{};
}

Image snapshot(HDC dcHandle) {
  auto dc = findDc(dcHandle);
  return dc ? imageOf(dc->raster()) : Image{};
}

bool writePng(const Image& image, const std::string& path) {
  if (image.empty()) return false;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_byte> row(std::size_t(image.width) * 3);
  bool ok = png && info;
  if (ok && setjmp(png_jmpbuf(png))) ok = false;
  else if (ok) {
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        COLORREF c = image.at(x, y);
        row[std::size_t(x) * 3] = GetRValue(c);
        row[std::size_t(x) * 3 + 1] = GetGValue(c);
        row[std::size_t(x) * 3 + 2] = GetBValue(c);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  }
  if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
  bool closed = std::fclose(file) == 0;
  if (!ok || !closed) std::remove(path.c_str());
  return ok && closed;
}

bool writePng(HBITMAP bitmap, const std::string& path) { return writePng(snapshot(bitmap), path); }

Difference compare(const Image& a, const Image& b, int tolerance) {
  Difference d;
  if (a.width != b.width || a.height != b.height) {
    d.sameSize = false;
    return d;
  }
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      COLORREF p = a.at(x, y), q = b.at(x, y);
      int delta = std::max({std::abs(int(GetRValue(p)) - int(GetRValue(q))),
                            std::abs(int(GetGValue(p)) - int(GetGValue(q))),
                            std::abs(int(GetBValue(p)) - int(GetBValue(q)))});
      d.largestDelta = std::max(d.largestDelta, delta);
      if (delta > tolerance) {
        if (d.differing == 0) d.first = POINT{x, y};
        ++d.differing;
      }
    }
  return d;
}

}  // namespace vl::gdi
