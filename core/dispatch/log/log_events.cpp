#include "dispatch/log/log_events.h"

#include <cstdarg>
#include <memory>

#include "dispatch/config/config_access.h"
#include "text/text_conversion.h"
#include "stores/wide_stores.h"

namespace {

std::unique_ptr<eventLog> processLog;

}  // namespace

void setupEventLogIn(const std::u16string& profileFolder) {
  std::u16string folder = profileFolder;
  while (!folder.empty() && (folder.back() == u'\\' || folder.back() == u'/'))
    folder.pop_back();
  char* narrow = wideToNarrowDup((folder + u"\\EVENTLOG.BIN").c_str());
  if (!narrow)
    return;
  auto log = std::make_unique<eventLog>(narrow);
  std::free(narrow);

  prf_store settings;
  std::u16string settingsFile = folder + u"\\DAT\\VARLEKLT.DAT";
  int severity = 1;
  if (!settings.open(settingsFile.c_str(), u"LOG") || !settings.getInt(u"SEVERITY", &severity))
    severity = 1;
  log->threshold = severity;
  processLog = std::move(log);
}

void setupEventLog() {
  if (!loadConfig())
    return;
  setupEventLogIn(cfgProfileFolder(0));
}

eventLog* theEventLog() { return processLog.get(); }

void releaseEventLog() { processLog.reset(); }

void logEvent(eventLog* log, int level, int category, int code, ...) {
  if (!log || level > log->threshold)
    return;
  eventRecord record;
  record.setHeader(DWORD(category), DWORD(code), DWORD(level));
  va_list fields;
  va_start(fields, code);
  int firstType = va_arg(fields, int);
  record.append(firstType, &fields);
  va_end(fields);
  log->write(&record);
}
