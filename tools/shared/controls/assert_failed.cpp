#include "shared/controls/assert_failed.h"

#include <string>

#include "platform/mfc.h"
#include "platform/text.h"
#include "report/report_box.h"
#include "report/stamp_date.h"

int assertFailed(const char* sourceFile, int line, const char* fileStamp, const char* compileTime,
                 const char* compileDate, const char* function, int compilerVersion) noexcept {
  try {
    auto text = [](const char* given) { return std::string(given ? given : ""); };
    LPCWSTR name = AfxGetAppName();
    std::string report = name && *name ? vl::text::narrow(name) : "<unknown application>";
    report += '\n';
    report += text(sourceFile) + " (" + std::to_string(line) + ") " + text(function) + "\n";
    report += vl::stampInSystemForm(text(fileStamp)) + " modified\n";
    std::string built = text(compileDate);
    if (compileTime && *compileTime) {
      if (!built.empty()) built += ' ';
      built += text(compileTime);
    }
    report += vl::stampInSystemForm(built) + " compiled\n";
    report += "Compiler: " + std::to_string(compilerVersion / 100) + "." + std::to_string(compilerVersion % 100);
    report +=
        "\nPlease save information provided and report problem.\n"
        "Program may be unstable or may crash, save your work as soon as You can.";
    vl::showReportBox(report.c_str());
  } catch (...) {
    // A report that cannot be built or shown is dropped; the caller goes on.
  }
  return 0;
}
