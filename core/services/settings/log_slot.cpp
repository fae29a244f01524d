// Events of the tool modules into the event log.
#include <cstdint>

#include "dispatch/log/log_events.h"
#include "services/settings/config_slots.h"

void WriteLogEvent(unsigned level, int category, int code, int fieldType,
                   const void* fieldValue) {
  eventLog* log = theEventLog();
  if (!log || log->threshold < 0 || level > unsigned(log->threshold))
    return;
  int lvl = int(level);
  const char* text = static_cast<const char*>(fieldValue);
  switch (fieldType) {
    case EVENT_FIELD_TEXT:
      logEvent(log, lvl, category, code, EVENT_FIELD_TEXT, text, EVENT_FIELD_END);
      break;
    case EVENT_FIELD_VALUE:
      logEvent(log, lvl, category, code, EVENT_FIELD_VALUE,
               int(reinterpret_cast<std::uintptr_t>(fieldValue)), EVENT_FIELD_END);
      break;
    case EVENT_FIELD_NAMED_VALUE:
      logEvent(log, lvl, category, code, EVENT_FIELD_NAMED_VALUE, text, 0, EVENT_FIELD_END);
      break;
    default:
      // A byte field needs a length the slot does not carry.
      logEvent(log, lvl, category, code, EVENT_FIELD_END);
      break;
  }
}
