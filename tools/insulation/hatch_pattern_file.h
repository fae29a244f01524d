// Appending a generated pattern to a pattern file: the entry CR LF, "*",
// the name, ",", the description, CR LF and the pattern text, refused when
// the file already holds the name (any "*" in the file starts a name
// candidate, descriptions and comments included) or when the name cannot
// stand in the file's header and the slide's file name.
#pragma once

#include <string>

namespace insulation {

enum patternFileResult {
  kPatternAppended = 0,
  kPatternNameTaken,    // the file holds the name (ignoring case and surrounding blanks)
  kPatternNameInvalid,  // empty, or holding "," (it would split name and description) or a path separator
  kPatternFileError,    // the file cannot be read or written
};

// Whether the file text holds the name: every "*" starts a candidate that
// runs to the next CR, LF or ",", compared trimmed and ignoring case with
// the trimmed name.
bool patternNameTaken(const std::string& fileText, const std::string& name);

// A name that can be written as a pattern's header and as its slide's
// file name: not blank, no ",", "\", "/" nor control character.
bool isWritablePatternName(const std::string& name);

// Appends the entry (append true: to the file as it is, created when
// missing; false: a new file, truncated). Nothing is written on a refusal.
int appendPatternEntry(const std::string& path, const std::string& name, const std::string& description,
                       const std::string& patternText, bool append);

// The slide beside the pattern file: the file's folder up to its last "\"
// or "/" (nothing without one), the name and ".sld".
std::string patternSlidePath(const std::string& patternFile, const std::string& name);

}  // namespace insulation
