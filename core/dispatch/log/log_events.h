// The process-wide event log and the calls that write events to it.
#pragma once

#include <string>

#include "dispatch/log/event_log.h"

// Creates the process-wide event log EVENTLOG.BIN in the profile folder of
// the configuration, with the threshold from the integer SEVERITY of
// section LOG of the profile's DAT\VARLEKLT.DAT (1 when absent). Without a
// readable configuration there is no log (events are dropped). No file is
// touched yet.
void setupEventLog();
// The same for a given profile folder.
void setupEventLogIn(const std::u16string& profileFolder);
// The process-wide log, or null before set-up.
eventLog* theEventLog();
// Closes and frees it (unload).
void releaseEventLog();

// Writes one event when `log` exists and `level` is at most its threshold:
// category, code and level, then the fields (type, value(s), type, ...,
// ending with type 0; see event_record.h). A field list that cannot be
// appended is written as far as it went; failures are silent.
void logEvent(eventLog* log, int level, int category, int code, ...);
