#include "shared/slides/slide_cache.h"

#include "platform/afx/cstring.h"

namespace vlAdeskSLD {

namespace {

// The key of a path: lower-cased in the code page, as a byte string.
std::string keyOf(const char* path) {
  CStringA key(path);
  key.MakeLower();
  return std::string(static_cast<const char*>(key), std::size_t(key.GetLength()));
}

}  // namespace

Slide* Cache::slideFromFile(const char* path) {
  if (!path) return nullptr;
  vlMT::scopedLock hold(lock_);
  std::string key = keyOf(path);
  auto found = slides_.find(key);
  if (found != slides_.end()) return found->second.get();
  auto slide = std::make_unique<Slide>();
  if (!slide->loadFile(key.c_str())) slide.reset();
  return slides_.emplace(std::move(key), std::move(slide)).first->second.get();
}

Library* Cache::library(const char* path) {
  if (!path) return nullptr;
  vlMT::scopedLock hold(lock_);
  return libraryLocked(path);
}

Library* Cache::libraryLocked(const char* path) {
  std::string key = keyOf(path);
  auto found = libraries_.find(key);
  if (found != libraries_.end()) return found->second.get();
  auto library = std::make_unique<Library>();
  if (!library->loadFile(key.c_str())) library.reset();
  return libraries_.emplace(std::move(key), std::move(library)).first->second.get();
}

Slide* Cache::slideFromLibrary(const char* libraryPath, const char* slideName) {
  if (!libraryPath) return nullptr;
  vlMT::scopedLock hold(lock_);
  Library* found = libraryLocked(libraryPath);
  return found ? found->findSlide(slideName) : nullptr;
}

void Cache::clear() {
  vlMT::scopedLock hold(lock_);
  libraries_.clear();
  slides_.clear();
}

}  // namespace vlAdeskSLD
