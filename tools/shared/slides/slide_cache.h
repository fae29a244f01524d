// The slide cache: every slide library and single slide file asked for,
// loaded once and kept for the cache's life under one lock, so that render
// jobs on several worker threads share one copy of each file.
//
// Keys are the paths as asked for, lower-cased in code page 1250; a path that
// failed once answers null for the rest of the cache's life. Every public
// operation holds the lock from start to end, file reading included. Slides
// handed out stay valid until the cache is destroyed; callers never delete
// them, and any number of threads may replay them at once without the lock.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "shared/jobs/critical_section.h"
#include "shared/slides/slide.h"
#include "shared/slides/slide_library.h"

namespace vlAdeskSLD {

class Cache {
public:
  Cache() = default;
  ~Cache() { clear(); }
  Cache(const Cache&) = delete;
  Cache& operator=(const Cache&) = delete;

  // A single slide file (.sld), or null.
  Slide* slideFromFile(const char* path);
  // A slide library file (.slb), or null.
  Library* library(const char* path);
  // The named slide of a library file, or null.
  Slide* slideFromLibrary(const char* libraryPath, const char* slideName);

private:
  Library* libraryLocked(const char* path);
  // Deletes every library with its slides, then every slide.
  void clear();

  std::map<std::string, std::unique_ptr<Library>> libraries_;
  std::map<std::string, std::unique_ptr<Slide>> slides_;
  vlMT::criticalSection lock_;
};

}  // namespace vlAdeskSLD
