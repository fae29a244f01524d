// The generator dialog's write step: the generated pattern appended under
// its name and description to a pattern file, its slide beside the file,
// every refusal and failure told to the user with nothing written.
#pragma once

#include <string>

#include "platform/afx/afx.h"
#include "precomp_hatch.h"

namespace insulation {

enum hatchWriteResult {
  kHatchWritten = 0,
  kHatchWriteNameBlank,     // a new file's name (its title) holds a blank (message 274)
  kHatchWriteStandardKept,  // a host standard file not to be overwritten (message 275 answered No)
  kHatchWriteNameTaken,     // the file already holds the name (message 163)
  kHatchWriteNameInvalid,   // a name that cannot stand in the header or as the slide's file name
  kHatchWriteNoText,        // a family that cannot be written within a line
  kHatchWriteFileError,     // the pattern file cannot be opened or written
  kHatchWriteSlideError,    // the pattern is written, its slide is not
};

// The pattern name of a new file: the file's title (its name without the
// folder and the last extension).
std::string patternFileTitle(const std::string& fileName);

// The write button. In append mode the pattern goes to the end of the file
// (created when missing); otherwise the file is made anew and the name is
// its title. Messages are owned by `owner`; the wait window (text 164)
// shows over `waitOwner` after 500 ms.
int writeGeneratedPattern(HWND owner, CWnd* waitOwner, HICON icon, const precompHatch& gen,
                          const std::string& fileName, const std::string& name, const std::string& description,
                          bool append);

}  // namespace insulation
