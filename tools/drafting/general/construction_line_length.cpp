#include "drafting/general/construction_line_length.h"

#include "gcdb/gds.h"
#include "platform/afx/afx.h"

namespace {

constexpr UINT kPrompt = 648;
constexpr const char* kValueName = "XRAYLENGTH";
constexpr int kAnswerSize = 512;

}  // namespace

int setConstructionLineLength(const Export2D* table) {
  if (table && table->getHostKind && table->getHostKind() != 0)
    return 0;
  CString current;
  if (table && table->GetEnvString)
    if (char* value = table->GetEnvString(kValueName)) {
      current = value;
      delete[] value;
    }
  if (current.IsEmpty())
    current = "0";
  CString format;
  format.LoadString(kPrompt);
  CString prompt;
  prompt.Format(format.GetString(), current.GetString());

  if (!table || !table->GetString)
    return 0;
  char answer[kAnswerSize] = {};
  if (table->GetString(prompt.GetString(), "0", answer, kAnswerSize) != RTNORM)
    return 0;
  if (table->WriteEnvString)
    table->WriteEnvString(kValueName, answer);
  return 1;
}
