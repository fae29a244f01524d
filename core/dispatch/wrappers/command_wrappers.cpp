#include "dispatch/wrappers/command_wrappers.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gcdb/gcads.h"
#include "gced/GcApDocument.h"
#include "gced/gced.h"
#include "platform/ui.h"
#include "resbuf/chain.h"
#include "resbuf/host_chain.h"
#include "table/find_export2d.h"
#include "report/assert_report.h"
#include "text/boundary_text.h"
#include "text/text_conversion.h"
#include "dispatch/wrappers/host_context.h"
#include "dispatch/wrappers/input_wrappers.h"

namespace {

int g_lockCount = 0;
CommandStackSource g_commandStack = nullptr;

GcEdCommandStack* commandStack() { return g_commandStack ? g_commandStack() : getCommandStack(); }

constexpr int kHostKindWithoutLocking = 3;

// Appends one zeroed record of the type; null when the heap is exhausted.
gds_resbuf* append(gds_resbuf**& tail, short type) {
  auto* rb = static_cast<gds_resbuf*>(std::calloc(1, sizeof(gds_resbuf)));
  if (!rb) return nullptr;
  rb->restype = type;
  *tail = rb;
  tail = &rb->rbnext;
  return rb;
}

void showUnknownBuildCode() {
  MessageBoxW(gdsw_cadMainWnd(), u"Unknown command-build code", u"util_acedCommand => gcedCmd",
              MB_OK | MB_ICONERROR);
}

// Builds the wide chain of a typed list; -1 after the box for a type it does
// not take, RTERROR when the heap is exhausted, else 0 with the chain.
int buildTypedList(int type, va_list ap, gds_resbuf*& head) {
  head = nullptr;
  gds_resbuf** tail = &head;
  for (; type != 0 && type != RTNONE; type = va_arg(ap, int)) {
    gds_resbuf* rb = nullptr;
    switch (type) {
      case RTREAL: {
        double value = va_arg(ap, double);
        if ((rb = append(tail, RTREAL))) rb->resval.rreal = value;
        break;
      }
      case RTPOINT:
      case RT3DPOINT: {
        const double* p = va_arg(ap, const double*);
        if ((rb = append(tail, static_cast<short>(type)))) {
          rb->resval.rpoint[0] = p[0];
          rb->resval.rpoint[1] = p[1];
          rb->resval.rpoint[2] = type == RT3DPOINT ? p[2] : 0.0;
        }
        break;
      }
      case RTSHORT: {
        int value = va_arg(ap, int);
        if ((rb = append(tail, RTSHORT))) rb->resval.rint = static_cast<short>(value);
        break;
      }
      case RTSTR: {
        WCHAR* wide = narrowToWideDup(va_arg(ap, const char*), false);
        if (wide && (rb = append(tail, RTSTR)))
          rb->resval.rstring = wide;
        else
          std::free(wide);
        break;
      }
      case RTENAME: {
        const std::int32_t* name = va_arg(ap, const std::int32_t*);
        if ((rb = append(tail, RTENAME))) {
          rb->resval.rlname[0] = name[0];
          rb->resval.rlname[1] = name[1];
        }
        break;
      }
      case RTLONG: {
        std::int32_t value = va_arg(ap, std::int32_t);
        if ((rb = append(tail, RTLONG))) rb->resval.rlong = value;
        break;
      }
      default:
        showUnknownBuildCode();
        freeResbufA(head, true);
        head = nullptr;
        return -1;
    }
    if (!rb) {
      freeResbufA(head, true);
      head = nullptr;
      return RTERROR;
    }
  }
  return 0;
}

int acedCommandList(int type, va_list ap) {
  HostCallGuard guard;
  if (type == RTNONE) return sds_command(RTNONE);
  gds_resbuf* head = nullptr;
  int built = buildTypedList(type, ap, head);
  if (built != 0) return built;
  int rc;
  try {
    rc = gcedCmdS(head, false, nullptr);
  } catch (...) {
    freeResbufA(head, true);
    throw;
  }
  freeResbufA(head, true);
  return rc;
}

}  // namespace

int util_add_command(const char* globalName, GcRxFunctionPtr function, const char* groupName,
                     const char* localName, int flags) {
  std::string name = globalName ? globalName : "";
  if (name.empty() || name[0] != '_') name.insert(name.begin(), '_');
  WideArgument wideName(name.c_str());
  if (!wideName.get() || std::char_traits<char16_t>::length(wideName.get()) + 1 > kCommandNameUnits)
    return RTERROR;
  GcChar global[kCommandNameUnits];
  std::char_traits<char16_t>::copy(global, wideName.get(),
                                   std::char_traits<char16_t>::length(wideName.get()) + 1);
  WideArgument wideGroup(groupName);
  WideArgument wideLocal(localName);
  try {
    Gcad::ErrorStatus es = commandStack()->addCommand(wideGroup, global, wideLocal, flags, function,
                                                         nullptr, -1, nullptr, nullptr);
    return static_cast<int>(es);
  } catch (...) {
    reportAddCommandError(localName);
    return RTERROR;
  }
}

void setCommandStackSource(CommandStackSource source) { g_commandStack = source; }

int util_removeCommandGroup() {
  HostCallGuard guard;
  WideArgument group(kCommandGroup);
  return static_cast<int>(commandStack()->removeGroup(group));
}

int util_acedCommand(int type, ...) {
  va_list ap;
  va_start(ap, type);
  int rc = acedCommandList(type, ap);
  va_end(ap);
  return rc;
}

int util_command(int type, ...) {
  va_list ap;
  va_start(ap, type);
  int rc;
  try {
    rc = acedCommandList(type, ap);
  } catch (...) {
    rc = RTERROR;
  }
  va_end(ap);
  return rc;
}

int util_acedCmdS(const resbuf_16* chain) {
  HostCallGuard guard;
  resbuf_16* copy = copyResbufA(chain, true, false);
  if (chain && !copy) return RTERROR;
  gds_resbuf* wide = copy ? widenChainStrings(copy, false) : nullptr;
  if (copy && !wide) {
    freeResbufA(copy, true);
    return RTERROR;
  }
  int rc = gcedCmdS(wide, false, nullptr);
  freeResbufA(wide, true);
  return rc;
}

bool util_sendToCommandLine(const char* text) {
  HostCallGuard guard;
  WideArgument wideText(text);
  if (!wideText.get()) return false;
  return gcDocManager->sendStringToExecute(curDoc(), wideText, true, false, true) == Gcad::eOk;
}

int util_regen() {
  HostCallGuard guard;
  return gds_regen();
}

int lockDocument(bool lock) {
  Export2D* table = findExport2D();
  if (table && table->getHostKind && table->getHostKind() == kHostKindWithoutLocking)
    return kHostKindWithoutLocking;
  HostCallGuard guard;
  GcApDocument* doc = curDoc();
  if (lock) {
    if (g_lockCount++ == 0 && doc)
      gcDocManager->lockDocument(doc, GcAp::kWrite, nullptr, nullptr, true);
  } else {
    if (g_lockCount-- == 1 && doc) gcDocManager->unlockDocument(doc);
  }
  return 0;
}

int documentLockCount() { return g_lockCount; }

int util_acedGetEnv(const char* name, char* answer, std::size_t answerSize) {
  HostCallGuard guard;
  constexpr std::size_t kValueUnits = 2048;
  GcChar value[kValueUnits] = {0};
  WideArgument wideName(name);
  int rc = gcedGetEnv(wideName, value, kValueUnits);
  if (!answer || answerSize == 0) return rc;
  answer[0] = 0;
  if (rc != RTNORM) return rc;
  NarrowResult narrow(value);
  if (!narrow.get()) return rc;
  std::size_t n = util_narrowCutLength(narrow.get(), answerSize - 1);
  std::memcpy(answer, narrow.get(), n);
  answer[n] = 0;
  return rc;
}

int util_acedSetEnv(const char* name, const char* value) {
  HostCallGuard guard;
  WideArgument wideName(name);
  WideArgument wideValue(value);
  return gcedSetEnv(wideName, wideValue);
}
