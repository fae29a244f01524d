#include "dispatch/dispatcher/dispatcher_messages.h"

#include "dispatch/dispatcher/command_values.h"
#include "platform/ui.h"

void showDispatcherMessage(const char16_t* text) {
  MessageBoxW(cachedMainWindow(), text, kDispatcherCaption, MB_ICONINFORMATION);
}
