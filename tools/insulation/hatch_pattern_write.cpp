#include "hatch_pattern_write.h"

#include <cctype>

#include "hatch_pattern_draw.h"
#include "hatch_pattern_file.h"
#include "hatch_pattern_text.h"
#include "platform/afx/cfile.h"
#include "platform/text.h"
#include "shared/controls/delayed_wait.h"
#include "shared/controls/message_box_res.h"

namespace insulation {

namespace {

constexpr UINT kNameTaken = 163;
constexpr UINT kWriteWait = 164;
constexpr UINT kNameWithBlank = 274;
constexpr UINT kOverwriteStandard = 275;
constexpr UINT kNameInvalid = 276;
constexpr UINT kPatternTooLong = 277;

bool sameIgnoringCase(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return i == a.size() && !b[i];
}

bool isHostStandardFile(const std::string& title) {
  for (const char* standard : {"ACAD", "ACLT", "ACADISO", "ACLTISO"})
    if (sameIgnoringCase(title, standard)) return true;
  return false;
}

// The file exception message box of a file that cannot be opened (the
// system's error when it has one).
void reportFileError(const std::string& path, const CFileException* error) {
  if (error && error->m_cause != CFileException::none) {
    error->ReportError();
    return;
  }
  CFileException(CFileException::genericException, -1, vl::text::widen(path)).ReportError();
}

}  // namespace

std::string patternFileTitle(const std::string& fileName) {
  const std::size_t slash = fileName.find_last_of("\\/");
  std::string title = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  const std::size_t dot = title.rfind('.');
  if (dot != std::string::npos && dot > 0) title.resize(dot);
  return title;
}

int writeGeneratedPattern(HWND owner, CWnd* waitOwner, HICON icon, const precompHatch& gen,
                          const std::string& fileName, const std::string& name, const std::string& description,
                          bool append) {
  const std::string patternName = append ? name : patternFileTitle(fileName);
  if (!append) {
    if (patternName.find(' ') != std::string::npos) {
      messageBoxRes(owner, kNameWithBlank, MB_OK | MB_ICONINFORMATION);
      return kHatchWriteNameBlank;
    }
    if (isHostStandardFile(patternName) &&
        messageBoxRes(owner, kOverwriteStandard, MB_YESNO | MB_ICONQUESTION) != IDYES)
      return kHatchWriteStandardKept;
  }
  // Refused before the file is opened, so that a new file is not emptied
  // for a pattern that cannot be written.
  if (!isWritablePatternName(patternName)) {
    messageBoxRes(owner, kNameInvalid, MB_OK | MB_ICONINFORMATION);
    return kHatchWriteNameInvalid;
  }
  std::string text;
  if (!formatLines(gen, text)) {
    messageBoxRes(owner, kPatternTooLong, MB_OK | MB_ICONERROR);
    return kHatchWriteNoText;
  }

  {
    CFile probe;
    CFileException openError;
    const UINT mode = append ? CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite
                             : CFile::modeCreate | CFile::modeWrite;
    if (!probe.Open(fileName.c_str(), mode | CFile::typeBinary, &openError)) {
      reportFileError(fileName, &openError);
      return kHatchWriteFileError;
    }
    probe.Close();
  }

  delayedWait wait(waitOwner, kWriteWait);
  if (icon) wait.setIcon(icon);
  wait.start(500);
  const int appended = appendPatternEntry(fileName, patternName, description, text, append);
  if (appended == kPatternNameTaken) {
    wait.stop();
    messageBoxRes(owner, kNameTaken, MB_OK | MB_ICONINFORMATION);
    return kHatchWriteNameTaken;
  }
  if (appended != kPatternAppended) {
    wait.stop();
    reportFileError(fileName, nullptr);
    return kHatchWriteFileError;
  }
  const std::string slide = patternSlidePath(fileName, patternName);
  const bool slideWritten = writeSlide(gen, slide, 887, 518, 4);
  wait.stop();
  if (!slideWritten) {
    reportFileError(slide, nullptr);
    return kHatchWriteSlideError;
  }
  return kHatchWritten;
}

}  // namespace insulation
