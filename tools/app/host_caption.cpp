#include "app/host_caption.h"

const char* hostCaption(const Export2D* table) {
  const char* caption = table && table->GetCaption ? table->GetCaption() : nullptr;
  return caption ? caption : "ERROR";
}
