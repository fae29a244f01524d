#include "report/assert_report.h"

#include <string>

#include "platform/mfc.h"
#include "base/text_copy.h"
#include "report/report_box.h"
#include "report/stamp_date.h"

namespace {

// The compiler version the reports name.
constexpr int compilerMajor = 16;
constexpr int compilerMinor = 0;

const char saveRequest[] =
    "\nPlease save information provided and report problem.\n"
    "Program may be unstable or may crash, save your work as soon as You can.";

template <class Char>
std::basic_string<Char> compilerLine() {
  return vl::asciiText<Char>("Compiler: " + std::to_string(compilerMajor) + "." +
                             std::to_string(compilerMinor));
}

std::u16string applicationName() {
  LPCWSTR name = AfxGetAppName();
  if (!name || !*name)
    return u"<unknown application>";
  return name;
}

}  // namespace

int assertFailed(const char16_t* sourceFile, int line, const char16_t* fileStamp,
                 const char16_t* buildTime, const char16_t* function) noexcept {
  try {
    using vl::asciiText;
    using vl::textOrEmpty;
    std::u16string text = applicationName();
    text += u"\n";
    text += textOrEmpty(sourceFile);
    text += asciiText<char16_t>(" (" + std::to_string(line) + ") ");
    text += textOrEmpty(function);
    text += u"\n";
    text += vl::stampInSystemForm(textOrEmpty(fileStamp));
    text += u" modified\n";
    text += vl::stampInSystemForm(textOrEmpty(buildTime));
    text += u" compiled\n";
    text += compilerLine<char16_t>();
    text += asciiText<char16_t>(saveRequest);
    vl::showReportBox(text.c_str());
  } catch (...) {
    // A report that cannot be built or shown is dropped; the caller goes on.
  }
  return 0;
}

int reportAddCommandError(const char* info) noexcept {
  try {
    std::string text = "VARLEK\nacaddep (427) util_add_command\n";
    text += compilerLine<char>();
    text += "\nInfo: ";
    text += vl::textOrEmpty(info);
    text += saveRequest;
    vl::showReportBox(text.c_str());
  } catch (...) {
    // As above.
  }
  return 0;
}
