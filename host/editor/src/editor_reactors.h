// The editor's reactor list and its notifications.
#pragma once

#include "gced/GcEditorReactor.h"

namespace vl::editor {

enum class CommandEvent { WillStart, Ended, Cancelled, Failed, Unknown };
void notifyCommand(CommandEvent event, const GcChar* name);
void notifyLisp(int which, const GcChar* expression);  // 0 start, 1 ended, 2 cancelled
void notifySave(bool complete, GcDbDatabase* db, const GcChar* fileName);

}  // namespace vl::editor
