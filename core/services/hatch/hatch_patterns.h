// The hatch-pattern catalogue: the patterns of the pattern files (.pat) of a
// folder, as the function table hands them to the tool modules.
//
// Pattern file form: a header line "*NAME,description" and definition lines
// "angle, x origin, y origin, x offset, y offset[, dash, ...]" (at most 63
// dashes); ";" starts a comment.
//
// All blocks and strings come from malloc; the catalogue owns them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "table/pattern_records.h"

// What the catalogue takes from the rest of vlcore; start-up installs it.
// Without it there is no default folder, no standard file and no listing.
struct hatchCatalogueHost {
  // The all-users data root.
  std::function<std::u16string()> allUsersDataRoot;
  // The host's standard file name of a type (0 the metric pattern file, 1
  // the pattern file), or null.
  std::function<const char*(int type)> standardFileName;
  // The names (without folder) of the files of `folder` that match `mask`,
  // in the order the folder lists them. Default: the folder's listing.
  std::function<std::vector<std::u16string>(const std::u16string& folder, const char16_t* mask)>
      listFiles;
};
void setHatchCatalogueHost(hatchCatalogueHost host);

// The patterns of the .pat files of `folder` (the all-users data root's SLB
// folder when null): the metric standard file first, the standard file last,
// the others in listing order between them. With findOne (low byte) only the
// pattern patternName of the file fileName (both exact) is collected. The
// array and its count belong to the catalogue until the next call.
void GetHatchPatterns(const char* folder, patternRecord** records, int* count, int findOne,
                      const char* fileName, const char* patternName);

// Releases the catalogue (at unload).
void releaseHatchPatterns();

// The patterns of one file image, appended to the catalogue; true when
// findOne found its pattern (the search ends). Exposed for the fuzz target.
struct patternQuery {
  bool findOne = false;
  const char* patternName = nullptr;
};
bool parsePatternFile(const char* data, std::size_t size, const char* fileName, int kind,
                      const patternQuery& query);
// The catalogue as it stands.
int hatchPatternCount();
patternRecord* hatchPatterns();
// Empties the catalogue, keeping room for at least `reserve` records.
void resetHatchPatterns(int reserve);
